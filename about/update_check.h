#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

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

    explicit UpdateCheck(QObject* parent = nullptr);
    ~UpdateCheck() override;

    // Reports once: the answer, or nothing when the look-up failed or the answer is malformed.
    void Start(const QUrl& url, int timeLimitMs, Report report);
    bool Running() const { return FReply != nullptr; }

  private:
    void Abandon();
    void Finish(const std::optional<UpdateAnswer>& answer);
    void ReplyFinished();

    QNetworkAccessManager FManager;
    QTimer FTimer;
    QPointer<QNetworkReply> FReply;
    Report FReport;
};
