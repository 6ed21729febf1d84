-- The empty catalogue supplied with the program.
-- Identities are AUTOINCREMENT so that a number is never handed out twice: cover files are
-- named after IDMateriale. Text columns compare and sort with the JET collation that the
-- program registers on every connection.

CREATE TABLE Tipi (
    IDTipo INTEGER PRIMARY KEY AUTOINCREMENT,
    Descrizione VARCHAR(50) COLLATE JET,
    Ordine INTEGER,
    Eliminato VARCHAR(1) NOT NULL DEFAULT 'N'
);

CREATE TABLE Materiali (
    IDMateriale INTEGER PRIMARY KEY AUTOINCREMENT,
    Titolo VARCHAR(255) COLLATE JET,
    Tipo INTEGER,
    Quantita INTEGER NOT NULL,
    Marcatore CHAR(100) COLLATE JET,
    Numerazione CHAR(100) COLLATE JET,
    DataInserimento DATETIME,
    Voto INTEGER,
    Nota LONGTEXT,
    Copertina CHAR(5),
    Eliminato VARCHAR(1)
);

CREATE TABLE Promemoria (
    IDPromemoria INTEGER PRIMARY KEY AUTOINCREMENT,
    Materiale INTEGER,
    Destinatario INTEGER,
    Quantita INTEGER NOT NULL,
    DataInserimento DATETIME,
    Eliminato VARCHAR(1)
);

CREATE TABLE Destinatari (
    IDDestinatario INTEGER PRIMARY KEY AUTOINCREMENT,
    Nome VARCHAR(50) COLLATE JET,
    Email VARCHAR(100),
    Indirizzo VARCHAR(255),
    Telefono VARCHAR(25),
    TipoContatto CHAR(50),
    Contatto CHAR(50),
    Eliminato VARCHAR(1)
);

INSERT INTO Tipi (Descrizione, Ordine) VALUES ('CD Audio', 1);
INSERT INTO Tipi (Descrizione, Ordine) VALUES ('CD Dati', 2);
INSERT INTO Tipi (Descrizione, Ordine) VALUES ('CD MP3', 3);
INSERT INTO Tipi (Descrizione, Ordine) VALUES ('DVD Video', 4);
INSERT INTO Tipi (Descrizione, Ordine) VALUES ('DVD Dati', 5);
