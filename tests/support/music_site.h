#pragma once

// A stand-in for the online music database and its cover archive on 127.0.0.1: answers by path,
// records each request and when it arrived.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class MusicSite : public QObject {
  public:
    struct Answer {
        QByteArray bytes;  // the whole HTTP answer
        int delayMs = 0;
        bool never = false;
    };
    struct Request {
        QByteArray text;
        qint64 atMs = 0;
    };

    MusicSite();
    // The answer to a path (the query left out); anything else is a 404.
    void Serve(const QByteArray& path, const Answer& answer) { FAnswers.insert(path, answer); }
    QString Root() const;
    QList<Request> requests;

  private:
    QTcpServer FServer;
    QElapsedTimer FClock;
    QHash<QByteArray, Answer> FAnswers;
};

QByteArray Http(int status, const QByteArray& body, const QByteArray& extraHeaders = {},
                const QByteArray& type = "application/json");
// A release in the service's documented JSON shape, from its parts.
QByteArray ReleaseJson(const QByteArray& mbid, const QByteArray& title, const QByteArray& credits,
                       const QByteArray& rest = {});
inline const QByteArray kMbid1 = "0f3e4c3b-1d2a-4b5c-8d7e-9f0a1b2c3d4e";
inline const QByteArray kMbid2 = "aa11bb22-cc33-4d44-8e55-ff6677889900";
// Points the look-up's settings at the site.
void UseSite(const MusicSite& site);
