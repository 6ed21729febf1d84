#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class Database;

// Files and catalogues as a test sets them up and looks at them afterwards.

// Writes bytes to path, making its folders; a failure fails the test.
void Write(const QString& path, const QByteArray& bytes);
// The file's bytes; empty when it cannot be read.
QByteArray Read(const QString& path);
// The file's permission bits (as chmod takes them); 0 when it cannot be looked at.
unsigned Mode(const QString& path);
// The titles of a catalogue in the order they were added.
QStringList Titles(Database& db);
QStringList FileTitles(const QString& path);
