# The same rows as the CSV export written by Python's own csv writer, for the export benchmark's
# second bare pair: process CPU of the writing alone. Not byte-identical to the export (no
# locale dates, no Windows-1252 mapping rules of ours), about the same size.
# Usage: python3 python_csv_bare.py <Discarium.mdb> <output file>
import csv
import sqlite3
import sys
import time

db = sqlite3.connect(sys.argv[1])
started = time.process_time()
with open(sys.argv[2], "w", newline="", encoding="cp1252", errors="replace") as out:
    writer = csv.writer(out, lineterminator="\r\n")
    out.write("# Contenuto degli elementi del database\r\n# Campi: #\r\n\r\n")
    rows = db.execute(
        "SELECT m.IDMateriale, m.Eliminato, m.Titolo, COALESCE(t.Descrizione, ''), m.DataInserimento, "
        "m.Marcatore, m.Nota, m.Voto, m.Quantita, m.Numerazione, m.Copertina FROM Materiali m "
        "LEFT JOIN Tipi t ON t.IDTipo = m.Tipo ORDER BY m.IDMateriale")
    for r in rows:
        d = r[4] or ""
        date = d[8:10] + "/" + d[5:7] + "/" + d[0:4] + " " + d[11:19] if d else ""
        writer.writerow([r[0], r[1], r[2], r[3], date, (r[5] or "").rstrip(), (r[6] or "").replace("\r\n", "|"),
                         "" if r[7] is None else round(r[7]), r[8], (r[9] or "").rstrip(), r[10] or ""])
print("python csv writer: CPU %.2f s" % (time.process_time() - started))
