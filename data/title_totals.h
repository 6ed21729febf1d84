#pragma once

#include <QString>
#include <optional>

#include "data/deleted_flag.h"

class Database;

// The number of titles and of discs per view flag and type, in a small table beside Materiali
// that triggers keep right on every change, by this program or any other: the list reads its
// totals there instead of counting the catalogue.

// True when the catalogue keeps them.
bool HasTitleTotals(Database& db);
// Whether they are missing, or hold a floating total that must be counted again.
bool TitleTotalsDue(Database& db);
// Creates them with one count of the catalogue when due. Throws AppError.
void EnsureTitleTotals(Database& db);
// Removes them and their triggers, as in a catalogue of an older version.
void DropTitleTotals(Database& db);

struct TitleTotals {
    qint64 titles = 0;
    qint64 media = 0;  // sum of Quantita
    // False when quantities written by another program add up past what can be shown exactly;
    // media is 0 then.
    bool mediaInRange = true;
};
// Discs per present type, as the totals under the list give it; 0 without types.
inline double MediaPerType(qint64 media, qint64 presentTypes) {
    return presentTypes > 0 ? double(media) / double(presentTypes) : 0.0;
}
// Sets media from a sum read as a floating number.
void SetMedia(TitleTotals& totals, double sum);
// The totals of the titles with the flag, of one type or of all; nullopt when the catalogue does
// not keep them, or keeps them inexact (past the whole numbers).
std::optional<TitleTotals> KeptTitleTotals(Database& db, DeletedFlag deleted, std::optional<qint64> typeId);

// The title of the view whose quantity is farthest from zero, to say which one spoils a total.
struct LargestQuantity {
    QString titolo;
    QString quantita;  // as stored
};
std::optional<LargestQuantity> LargestQuantityOf(Database& db, DeletedFlag deleted);
