#pragma once

// A web site of the test's own on 127.0.0.1: answers by path, records each request and when it
// arrived.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class LocalSite : public QObject {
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

    LocalSite();
    // The answer to a path (the query left out).
    void Serve(const QByteArray& path, const Answer& answer) { FAnswers.insert(path, answer); }
    // The answer to every path not served otherwise (a 404 until set).
    void ServeEverywhere(const Answer& answer) { FOtherwise = answer; }
    // "http://127.0.0.1:<port>", no slash at the end.
    QString Root() const;
    QList<Request> requests;

  private:
    QTcpServer FServer;
    QElapsedTimer FClock;
    QHash<QByteArray, Answer> FAnswers;
    Answer FOtherwise;
};

QByteArray Http(int status, const QByteArray& body, const QByteArray& extraHeaders = {},
                const QByteArray& type = "application/json");
