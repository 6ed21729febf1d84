#pragma once

#include <QObject>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

// Checks a catalogue for damage in the background, on a connection of its own, so that the first
// page is not delayed; writes wait for the verdict and a damaged catalogue refuses them.
class CatalogueHealth : public QObject {
    Q_OBJECT
  public:
    explicit CatalogueHealth(const QString& path, QObject* parent = nullptr);
    // Starts the check; connect Damaged first, or a quick verdict is lost.
    void Start();
    ~CatalogueHealth() override;

    // Waits for the check; throws AppError (damaged) when it found damage.
    void RequireSound();
    // Empty while checking and for a sound catalogue; else what is damaged.
    QString Damage() const;
    // Whether the check has read the whole file (or stopped): it no longer competes for the disk.
    bool Finished() const;

  Q_SIGNALS:
    // Emitted from the checking thread when the check finds damage: connect it with a receiver
    // that lives in the thread that shows it.
    void Damaged(const QString& detail);

  private:
    void Run(const QString& path);

    mutable std::mutex FMutex;
    std::condition_variable FFinishedChanged;
    bool FFinished = false;
    bool FStopping = false;
    QString FDamage;
    QString FPath;
    sqlite3* FChecking = nullptr;
    std::thread FThread;
};
