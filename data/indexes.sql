-- Indexes of the catalogue. Run when the supplied catalogue is made and at every start (they
-- are skipped when present), so that a catalogue brought from an older version gets them too.

-- The list: one index per sort column, behind the view flag; newest first is the default order.
CREATE INDEX IF NOT EXISTS MaterialiData ON Materiali (Eliminato, DataInserimento);
CREATE INDEX IF NOT EXISTS MaterialiTitolo ON Materiali (Eliminato, Titolo COLLATE JET);
CREATE INDEX IF NOT EXISTS MaterialiMarcatore ON Materiali (Eliminato, Marcatore COLLATE JET);
CREATE INDEX IF NOT EXISTS MaterialiNumerazione ON Materiali (Eliminato, Numerazione COLLATE JET);
CREATE INDEX IF NOT EXISTS MaterialiTipo ON Materiali (Eliminato, Tipo);
CREATE INDEX IF NOT EXISTS MaterialiQuantita ON Materiali (Eliminato, Quantita);
CREATE INDEX IF NOT EXISTS MaterialiVoto ON Materiali (Eliminato, Voto);

-- The initials of each key field, and the list narrowed to one initial.
CREATE INDEX IF NOT EXISTS MaterialiInizialeTitolo ON Materiali (Eliminato, JetFirst(Titolo), Titolo COLLATE JET);
CREATE INDEX IF NOT EXISTS MaterialiInizialeMarcatore ON Materiali (Eliminato, JetFirst(Marcatore), Marcatore COLLATE JET);
CREATE INDEX IF NOT EXISTS MaterialiInizialeNumerazione ON Materiali (Eliminato, JetFirst(Numerazione), Numerazione COLLATE JET);

-- A title found by its name, whatever its flag.
CREATE INDEX IF NOT EXISTS MaterialiNome ON Materiali (Titolo COLLATE JET);

-- Loans by title, by recipient, and outstanding ones.
CREATE INDEX IF NOT EXISTS PromemoriaMateriale ON Promemoria (Materiale, Eliminato);
CREATE INDEX IF NOT EXISTS PromemoriaDestinatario ON Promemoria (Destinatario, Eliminato);
CREATE INDEX IF NOT EXISTS PromemoriaEliminato ON Promemoria (Eliminato);

CREATE INDEX IF NOT EXISTS DestinatariNome ON Destinatari (Nome COLLATE JET);
CREATE INDEX IF NOT EXISTS TipiDescrizione ON Tipi (Descrizione COLLATE JET);
