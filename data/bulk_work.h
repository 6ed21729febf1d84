#pragma once

class Database;

// A transaction of many rows outgrows the default page cache; spilling it to the file mid-way
// costs more than the rows. Raised to the size given while this lives; only pages read take memory.
class LargePageCache {
  public:
    LargePageCache(Database& db, int megabytes);
    ~LargePageCache();
    LargePageCache(const LargePageCache&) = delete;
    LargePageCache& operator=(const LargePageCache&) = delete;

  private:
    Database& FDb;
    long long FBefore;
};

// While this lives, pages are read through a mapping of the file rather than a system call each: a
// job reaching pages all over a large catalogue otherwise spends a third of its time in them.
// Writes still go through the engine's own calls. Only on a fixed local disk.
class MappedReads {
  public:
    explicit MappedReads(Database& db);
    ~MappedReads();
    MappedReads(const MappedReads&) = delete;
    MappedReads& operator=(const MappedReads&) = delete;

  private:
    Database& FDb;
    long long FBefore = -1;  // not mapped
};

// Drops the list's indexes of Materiali (EnsureIndexes makes them again): work on most of the
// table goes faster with them built once afterwards than kept up row by row. The index of titles
// by name stays when asked: it finds duplicates while the work goes on.
void DropTitleIndexes(Database& db, bool keepNameIndex);
