#pragma once

#include <QString>
#include <memory>

#include "data/database.h"
#include "tests/support/fixture.h"

// A catalogue in trouble, made as a crash, a bad disk or another program makes it. The world's
// catalogue gets a few titles and many recipients (their table spans several pages) first.
// Faults: "cut short" (the last 1000 bytes gone), "page of garbage" (the recipients' top page
// overwritten), "identity counter spent" (no new title can get an identity), "leaf of the titles" and
// "leaf of the loans' index" (64 bytes overwritten at the start of the first and the last leaf of that
// b-tree, among 2000 titles, each lent once and given back).
void DamageCatalogue(TestWorld& world, const QString& fault);

// A second connection, as another program holds it: "exclusive" keeps everyone else out,
// "writing" is a write transaction in progress (others may still read).
std::unique_ptr<Database> HoldLock(const QString& path, const QString& how);
