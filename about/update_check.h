#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "net/bounded_get.h"

// The update information as the maker's site gives it: major "." minor "|" address.
struct UpdateAnswer {
    int major = 0;
    int minor = 0;
    QString address;
};

// The longest answer taken: the information is one short line.
inline constexpr qint64 kMostUpdateBytes = 1024;

// Reads the update information; nothing when it is not exactly one line of the form, with both
// numbers whole decimals. Blanks and line ends around the text and the address are dropped.
std::optional<UpdateAnswer> ParseUpdateAnswer(const QByteArray& body);
bool IsNewerVersion(int major, int minor, int runningMajor, int runningMinor);
// An address from the network is opened only when it is a web address (http or https).
bool IsWebAddress(const QString& address);

// One look-up of the update information at a time, without blocking: no proxy, a time limit on
// the whole exchange, redirects followed only within the same site. Destroying the check (or
// starting another) abandons a look-up under way without reporting it.
class UpdateCheck : public QObject {
    Q_OBJECT
  public:
    static constexpr int kTimeLimitMs = 10000;
    using Report = std::function<void(const std::optional<UpdateAnswer>&)>;

    explicit UpdateCheck(QObject* parent = nullptr) : QObject(parent) {}

    // Reports once: the answer, or nothing when the look-up failed or the answer is malformed.
    void Start(const QUrl& url, int timeLimitMs, Report report);
    bool Running() const { return FGet.Running(); }

  private:
    BoundedGet FGet;
};
