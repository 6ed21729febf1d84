<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>AutomaticBackup</name>
    <message>
        <source>Impossibile creare la cartella &quot;%1&quot;</source>
        <translation>Cannot create the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>copertine non copiate: </source>
        <translation>covers not copied: </translation>
    </message>
    <message>
        <source>Errore nel backup automatico del database in &quot;%1&quot;: %2</source>
        <translation>The automatic backup of the catalogue to &quot;%1&quot; failed: %2</translation>
    </message>
    <message>
        <source>Copie vecchie del backup automatico non rimosse: </source>
        <translation>Old automatic backups not removed: </translation>
    </message>
</context>
<context>
    <name>Backup</name>
    <message>
        <source>Impossibile scrivere nella cartella &quot;%1&quot;: %2</source>
        <translation>Cannot write in the folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Impossibile scrivere nella cartella &quot;%1&quot;</source>
        <translation>Cannot write in the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non è stato scritto</source>
        <translation>The file &quot;%1&quot; was not written</translation>
    </message>
    <message>
        <source>Impossibile scrivere &quot;%1&quot;: è una cartella</source>
        <translation>Cannot write &quot;%1&quot;: it is a folder</translation>
    </message>
    <message>
        <source>Impossibile rinominare &quot;%1&quot; in &quot;%2&quot;: %3</source>
        <translation>Cannot rename &quot;%1&quot; to &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>tabelle mancanti</source>
        <translation>tables missing</translation>
    </message>
    <message>
        <source>file troncato</source>
        <translation>file cut short</translation>
    </message>
    <message>
        <source>Impossibile creare la cartella &quot;%1&quot;</source>
        <translation>Cannot create the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Impossibile creare la cartella &quot;%1&quot;: %2</source>
        <translation>Cannot create the folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Impossibile spostare la cartella &quot;%1&quot; nel cestino</source>
        <translation>Cannot move the folder &quot;%1&quot; to the trash</translation>
    </message>
    <message>
        <source>Impossibile conservare una copia di &quot;%1&quot; in &quot;%2&quot;</source>
        <translation>Cannot keep a copy of &quot;%1&quot; in &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Impossibile eliminare il file &quot;%1&quot;: %2</source>
        <translation>Cannot delete the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>non trovato</source>
        <translation>not found</translation>
    </message>
</context>
<context>
    <name>CatalogueHealth</name>
    <message>
        <source>pagine illeggibili</source>
        <translation>unreadable pages</translation>
    </message>
    <message>
        <source>file troncato</source>
        <translation>file cut short</translation>
    </message>
    <message>
        <source>identità esaurite nella tabella %1</source>
        <translation>no identifiers left in the table %1</translation>
    </message>
</context>
<context>
    <name>CatalogueTransfer</name>
    <message>
        <source>copia del database in &quot;%1&quot;</source>
        <translation>copy of the catalogue to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>copia delle copertine in &quot;%1&quot;</source>
        <translation>copy of the covers to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>le copie non corrispondono agli originali</source>
        <translation>the copies do not match the originals</translation>
    </message>
    <message>
        <source>scrittura delle impostazioni</source>
        <translation>writing of the settings</translation>
    </message>
    <message>
        <source>Impossibile scrivere le impostazioni.</source>
        <translation>The settings could not be written.</translation>
    </message>
</context>
<context>
    <name>CoverImage</name>
    <message>
        <source>Immagine non valida &quot;%1&quot;: %2</source>
        <translation>Invalid picture &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>Covers</name>
    <message>
        <source>Impossibile rinominare &quot;%1&quot; in &quot;%2&quot;: %3</source>
        <translation>Cannot rename &quot;%1&quot; to &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un file di immagine</source>
        <translation>&quot;%1&quot; is not a picture file</translation>
    </message>
    <message>
        <source>Impossibile aprire &quot;%1&quot;: %2</source>
        <translation>Cannot open &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Impossibile leggere &quot;%1&quot;: %2</source>
        <translation>Cannot read &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Impossibile creare la cartella </source>
        <translation>Cannot create the folder </translation>
    </message>
    <message>
        <source>Impossibile scrivere &quot;%1&quot;: %2</source>
        <translation>Cannot write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Impossibile scrivere &quot;%1&quot;: è una cartella</source>
        <translation>Cannot write &quot;%1&quot;: it is a folder</translation>
    </message>
</context>
<context>
    <name>CsvReader</name>
    <message>
        <source>Impossibile aprire il file &quot;%1&quot;: %2</source>
        <translation>Cannot open the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non è un file di testo CSV.</source>
        <translation>The file &quot;%1&quot; is not a CSV text file.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; è vuoto.</source>
        <translation>The file &quot;%1&quot; is empty.</translation>
    </message>
    <message>
        <source>riga più lunga di %1 MB</source>
        <translation>line longer than %1 MB</translation>
    </message>
    <message>
        <source>virgolette non chiuse: il campo prosegue fino alla fine del file</source>
        <translation>unclosed quotes: the field runs on to the end of the file</translation>
    </message>
    <message>
        <source>contiene caratteri che non sono testo</source>
        <translation>holds characters that are not text</translation>
    </message>
    <message>
        <source>UTF-8 (con BOM)</source>
        <translation>UTF-8 (with BOM)</translation>
    </message>
    <message>
        <source>punto e virgola (;)</source>
        <translation>semicolon (;)</translation>
    </message>
    <message>
        <source>tabulazione</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>virgola (,)</source>
        <translation>comma (,)</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Il file &quot;%1&quot; non è un database di Discarium</source>
        <translation>The file &quot;%1&quot; is not a Discarium catalogue</translation>
    </message>
    <message>
        <source>Impossibile aprire il file &quot;%1&quot;: %2</source>
        <translation>Cannot open the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Il database &quot;%1&quot; è di sola lettura</source>
        <translation>The catalogue &quot;%1&quot; is read-only</translation>
    </message>
    <message>
        <source>Il database &quot;%1&quot; è in uso da un altro programma: chiudi l&apos;altro programma e avvia di nuovo Discarium</source>
        <translation>The catalogue &quot;%1&quot; is in use by another program: close that program and start Discarium again</translation>
    </message>
    <message>
        <source>Il database &quot;%1&quot; è danneggiato: sostituiscilo con una copia di sicurezza</source>
        <translation>The catalogue &quot;%1&quot; is damaged: replace it with a backup copy</translation>
    </message>
    <message>
        <source>Il database è occupato da un&apos;altra operazione: riprova quando è finita.</source>
        <translation>The catalogue is busy with another task: try again when it has finished.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Sì</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>EngineError</name>
    <message>
        <source>Il database è in uso da un altro programma: chiudi l&apos;altro programma e riprova</source>
        <translation>The catalogue is in use by another program: close that program and try again</translation>
    </message>
    <message>
        <source>Il database è di sola lettura: controlla i permessi del file e della sua cartella</source>
        <translation>The catalogue is read-only: check the permissions of the file and its folder</translation>
    </message>
    <message>
        <source>Il disco è pieno: libera dello spazio e riprova</source>
        <translation>The disk is full: free some space and try again</translation>
    </message>
    <message>
        <source>Il database è danneggiato: ripristina una copia di sicurezza da &quot;Avanzate ...&quot;</source>
        <translation>The catalogue is damaged: restore a backup copy from &quot;Settings...&quot;</translation>
    </message>
</context>
<context>
    <name>ExportField</name>
    <message>
        <source>Titolo</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Marcatore</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Quantità</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>ID Materiale</source>
        <translation>Title ID</translation>
    </message>
    <message>
        <source>Voto</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Numerazione</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Data inserimento</source>
        <translation>Date added</translation>
    </message>
    <message>
        <source>ignora</source>
        <translation>ignore</translation>
    </message>
    <message>
        <source>Eliminato (Y/N)</source>
        <translation>Deleted (Y/N)</translation>
    </message>
</context>
<context>
    <name>ExportStatus</name>
    <message>
        <source>Inizio scrittura file ...</source>
        <translation>Starting to write the file...</translation>
    </message>
    <message>
        <source>Controllo dati ...</source>
        <translation>Checking data...</translation>
    </message>
    <message>
        <source>Esportazione dati ...</source>
        <translation>Exporting data...</translation>
    </message>
    <message>
        <source>Salvataggio file in corso ...</source>
        <translation>Saving the file...</translation>
    </message>
    <message>
        <source>File creato con successo</source>
        <translation>File created</translation>
    </message>
    <message>
        <source>Errori nella creazione del file.</source>
        <translation>The file could not be created.</translation>
    </message>
    <message>
        <source>Impossibile leggere il file &quot;%1&quot;: %2</source>
        <translation>Cannot read the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Controllo opzioni ...</source>
        <translation>Checking options...</translation>
    </message>
    <message>
        <source>Esportazione dati in corso ...</source>
        <translation>Exporting data...</translation>
    </message>
    <message>
        <source>Esportazione dati</source>
        <translation>Exporting data</translation>
    </message>
    <message>
        <source>Scrittura statistiche ...</source>
        <translation>Writing statistics...</translation>
    </message>
</context>
<context>
    <name>FiguresChart</name>
    <message>
        <source>Impossibile creare l&apos;immagine del grafico.</source>
        <translation>The picture of the chart could not be made.</translation>
    </message>
</context>
<context>
    <name>FileCause</name>
    <message>
        <source>permesso negato: controlla i permessi del file e della sua cartella</source>
        <translation>permission denied: check the permissions of the file and its folder</translation>
    </message>
    <message>
        <source>operazione non permessa: il file o la cartella è protetto dalle modifiche</source>
        <translation>operation not permitted: the file or folder is protected from changes</translation>
    </message>
    <message>
        <source>il file o la cartella non esiste</source>
        <translation>the file or folder does not exist</translation>
    </message>
    <message>
        <source>una parte del percorso non è una cartella</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>al suo posto c&apos;è una cartella</source>
        <translation>there is a folder in its place</translation>
    </message>
    <message>
        <source>il disco è pieno: libera dello spazio e riprova</source>
        <translation>the disk is full: free some space and try again</translation>
    </message>
    <message>
        <source>il disco è di sola lettura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>il nome del file è troppo lungo</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>troppi file aperti: chiudi qualche programma e riprova</source>
        <translation>too many open files: close some programs and try again</translation>
    </message>
    <message>
        <source>errore di lettura o scrittura sul disco</source>
        <translation>disk read or write error</translation>
    </message>
    <message>
        <source>il file è in uso da un altro programma</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>esiste già un file con questo nome</source>
        <translation>a file with this name already exists</translation>
    </message>
    <message>
        <source>non si può spostare su un altro disco</source>
        <translation>cannot move to another disk</translation>
    </message>
    <message>
        <source>troppi collegamenti nel percorso</source>
        <translation>too many links in the path</translation>
    </message>
    <message>
        <source>errore sconosciuto del file system</source>
        <translation>unknown file system error</translation>
    </message>
    <message>
        <source>errore del file system (codice %1)</source>
        <translation>file system error (code %1)</translation>
    </message>
    <message>
        <source>impossibile leggere il file</source>
        <translation>cannot read the file</translation>
    </message>
    <message>
        <source>impossibile scrivere il file</source>
        <translation>cannot write the file</translation>
    </message>
    <message>
        <source>risorse del sistema esaurite: libera dello spazio e riprova</source>
        <translation>system resources exhausted: free some space and try again</translation>
    </message>
    <message>
        <source>impossibile aprire il file</source>
        <translation>cannot open the file</translation>
    </message>
    <message>
        <source>impossibile spostare o copiare il file</source>
        <translation>cannot move or copy the file</translation>
    </message>
    <message>
        <source>impossibile rimuovere il file</source>
        <translation>cannot remove the file</translation>
    </message>
    <message>
        <source>formato di immagine non supportato (solo JPEG, bitmap e icone)</source>
        <translation>unsupported picture format (JPEG, bitmap and icons only)</translation>
    </message>
    <message>
        <source>il file non è un&apos;immagine del formato che il nome indica</source>
        <translation>the file is not a picture of the format its name says</translation>
    </message>
    <message>
        <source>l&apos;immagine è incompleta o danneggiata</source>
        <translation>the picture is incomplete or damaged</translation>
    </message>
</context>
<context>
    <name>LoansModel</name>
    <message>
        <source>(sconosciuto)</source>
        <translation>(unknown)</translation>
    </message>
    <message>
        <source>(non definito)</source>
        <translation>(not set)</translation>
    </message>
</context>
<context>
    <name>MusicLookup</name>
    <message>
        <source>Nessuna unità CD trovata.</source>
        <translation>No CD drive found.</translation>
    </message>
    <message>
        <source>Nessun disco nell&apos;unità.</source>
        <translation>There is no disc in the drive.</translation>
    </message>
    <message>
        <source>Il disco nell&apos;unità non è un CD audio.</source>
        <translation>The disc in the drive is not an audio CD.</translation>
    </message>
    <message>
        <source>Impossibile leggere il disco nell&apos;unità.</source>
        <translation>The disc in the drive could not be read.</translation>
    </message>
    <message>
        <source>Anno: %1</source>
        <translation>Year: %1</translation>
    </message>
    <message>
        <source>Etichetta: %1</source>
        <translation>Label: %1</translation>
    </message>
    <message>
        <source>Numero di catalogo: %1</source>
        <translation>Catalogue number: %1</translation>
    </message>
    <message>
        <source>Servizio non raggiungibile: controlla la connessione a Internet.</source>
        <translation>The service cannot be reached: check your Internet connection.</translation>
    </message>
    <message>
        <source>Risposta del servizio non valida.</source>
        <translation>The service sent an answer that cannot be read.</translation>
    </message>
    <message>
        <source>Indirizzo del servizio non accettato nelle impostazioni: serve un indirizzo https.</source>
        <translation>The service address in the settings is not accepted: it must be an https address.</translation>
    </message>
    <message>
        <source>Il servizio non ha risposto in tempo.</source>
        <translation>The service did not answer in time.</translation>
    </message>
    <message>
        <source>Risposta del servizio troppo grande.</source>
        <translation>The service&apos;s answer is too large.</translation>
    </message>
    <message>
        <source>Servizio occupato: riprova più tardi.</source>
        <translation>The service is busy: try again later.</translation>
    </message>
    <message>
        <source>Servizio occupato: riprova tra un secondo.</source>
        <translation>The service is busy: try again in a second.</translation>
    </message>
    <message>
        <source>Servizio occupato: riprova tra %1 secondi.</source>
        <translation>The service is busy: try again in %1 seconds.</translation>
    </message>
    <message>
        <source>Il servizio ha risposto con un errore (%1).</source>
        <translation>The service answered with an error (%1).</translation>
    </message>
    <message>
        <source>Connessione sicura al servizio non riuscita.</source>
        <translation>A secure connection to the service could not be made.</translation>
    </message>
    <message>
        <source>L&apos;archivio non ha la copertina di questo disco.</source>
        <translation>The archive has no cover for this disc.</translation>
    </message>
</context>
<context>
    <name>SearchResults</name>
    <message>
        <source>Si</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>SiteSettings</name>
    <message>
        <source>Autore di Velmora</source>
        <translation>Author at Velmora</translation>
    </message>
    <message>
        <source>Studio grafico d&apos;esempio</source>
        <translation>Sample design studio</translation>
    </message>
    <message>
        <source>Collaboratore d&apos;esempio</source>
        <translation>Sample contributor</translation>
    </message>
    <message>
        <source>Beta tester d&apos;esempio</source>
        <translation>Sample beta tester</translation>
    </message>
    <message>
        <source>Banca: Banca d&apos;esempio</source>
        <translation>Bank: Sample bank</translation>
    </message>
    <message>
        <source>Beneficiario: Velmora</source>
        <translation>Payee: Velmora</translation>
    </message>
    <message>
        <source>Codici: da configurare</source>
        <translation>Codes: to be set</translation>
    </message>
    <message>
        <source>Conto: da configurare</source>
        <translation>Account: to be set</translation>
    </message>
    <message>
        <source>Indirizzo: da configurare</source>
        <translation>Address: to be set</translation>
    </message>
</context>
<context>
    <name>Statistics</name>
    <message>
        <source>Titoli</source>
        <translation>Titles</translation>
    </message>
    <message>
        <source>Supporti</source>
        <translation>Discs</translation>
    </message>
    <message>
        <source>%1 (tipo eliminato)</source>
        <translation>%1 (deleted type)</translation>
    </message>
    <message>
        <source>Gennaio</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Febbraio</source>
        <translation>February</translation>
    </message>
    <message>
        <source>Marzo</source>
        <translation>March</translation>
    </message>
    <message>
        <source>Aprile</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Maggio</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Giugno</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Luglio</source>
        <translation>July</translation>
    </message>
    <message>
        <source>Agosto</source>
        <translation>August</translation>
    </message>
    <message>
        <source>Settembre</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Ottobre</source>
        <translation>October</translation>
    </message>
    <message>
        <source>Novembre</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Dicembre</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Titoli eliminati</source>
        <translation>Deleted titles</translation>
    </message>
    <message>
        <source>Supporti eliminati</source>
        <translation>Deleted discs</translation>
    </message>
    <message>
        <source>Anno</source>
        <translation>Year</translation>
    </message>
    <message numerus="yes">
        <source>%Ln titoli senza data non sono contati.</source>
        <translation>
            <numerusform>%Ln title without a date is not counted.</numerusform>
            <numerusform>%Ln titles without a date are not counted.</numerusform>
        </translation>
    </message>
    <message>
        <source>Mese</source>
        <translation>Month</translation>
    </message>
    <message numerus="yes">
        <source>%Ln titoli del %1 senza un mese leggibile: non sono contati.</source>
        <translation>
            <numerusform>%Ln title from %1 without a readable month is not counted.</numerusform>
            <numerusform>%Ln titles from %1 without a readable month are not counted.</numerusform>
        </translation>
    </message>
    <message>
        <source>Voto</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Senza voto</source>
        <translation>No rating</translation>
    </message>
    <message>
        <source>Altri valori</source>
        <translation>Other values</translation>
    </message>
    <message numerus="yes">
        <source>%Ln titoli senza voto</source>
        <translation>
            <numerusform>%Ln title without a rating</numerusform>
            <numerusform>%Ln titles without a rating</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln titoli con un voto fuori da 0-10</source>
        <translation>
            <numerusform>%Ln title with a rating outside 0-10</numerusform>
            <numerusform>%Ln titles with a rating outside 0-10</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 e %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>%1: nella tabella, non nel grafico.</source>
        <translation>%1: in the table, not in the chart.</translation>
    </message>
    <message>
        <source>I titoli aggiunti senza voto sono contati con voto 0.</source>
        <translation>Titles added without a rating are counted under 0.</translation>
    </message>
    <message>
        <source>Dove</source>
        <translation>Where</translation>
    </message>
    <message>
        <source>A casa</source>
        <translation>At home</translation>
    </message>
    <message>
        <source>In prestito</source>
        <translation>On loan</translation>
    </message>
    <message>
        <source>Destinatario</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <source>Supporti in prestito</source>
        <translation>Discs on loan</translation>
    </message>
    <message>
        <source>Titolo</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Prestiti</source>
        <translation>Loans</translation>
    </message>
    <message>
        <source>Tutti i tipi</source>
        <translation>All types</translation>
    </message>
    <message>
        <source>Supporti per titolo</source>
        <translation>Discs per title</translation>
    </message>
    <message>
        <source>Media per tipo</source>
        <translation>Average per type</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Impossibile scrivere il file &quot;%1&quot;: %2</source>
        <translation>Cannot write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Impossibile scrivere nella cartella &quot;%1&quot;: %2</source>
        <translation>Cannot write in the folder &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>Per rimuovere questa schermata, 
manda un piccolo contributo all&apos;autore!
Aiutalo e supportalo nello sviluppo di nuovi e migliori software!</source>
        <translation>To remove this screen, 
send the author a small contribution!
Help and support the development of new and better software!</translation>
    </message>
    <message>
        <source>Versamento a:</source>
        <translation>Pay to:</translation>
    </message>
    <message>
        <source>Il catalogo dei tuoi CD e DVD</source>
        <translation>The catalogue of your CDs and DVDs</translation>
    </message>
    <message>
        <source>Informazioni su Discarium %1</source>
        <translation>About Discarium %1</translation>
    </message>
    <message>
        <source>Banner di Discarium</source>
        <translation>Discarium banner</translation>
    </message>
    <message>
        <source>Segnala bug</source>
        <translation>Report a Bug</translation>
    </message>
    <message>
        <source>Conferma pagamento via email ...</source>
        <translation>Confirm Payment by Email...</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Autore: %1</source>
        <translation>Author: %1</translation>
    </message>
    <message>
        <source>Elaborazioni grafiche: %1</source>
        <translation>Graphics: %1</translation>
    </message>
    <message>
        <source>Programmazione addizionale: %1</source>
        <translation>Additional programming: %1</translation>
    </message>
    <message>
        <source>Beta tester: %1</source>
        <translation>Beta tester: %1</translation>
    </message>
    <message>
        <source>Pagina web: </source>
        <translation>Web page: </translation>
    </message>
    <message>
        <source>Forum: </source>
        <translation>Forum: </translation>
    </message>
    <message>
        <source>Controllo aggiornamenti:</source>
        <translation>Check for updates:</translation>
    </message>
    <message>
        <source>Controlla ...</source>
        <translation>Check...</translation>
    </message>
    <message>
        <source> Clicca su &quot;Controlla&quot; .</source>
        <translation> Click &quot;Check&quot;.</translation>
    </message>
    <message>
        <source>Stato del controllo aggiornamenti</source>
        <translation>Update check status</translation>
    </message>
    <message>
        <source>Guida ...</source>
        <translation>Help...</translation>
    </message>
    <message>
        <source>Contributo all&apos;autore</source>
        <translation>Contribution to the author</translation>
    </message>
    <message>
        <source>Contributo</source>
        <translation>Contribution</translation>
    </message>
    <message>
        <source>Richiesta di contributo</source>
        <translation>Request for a contribution</translation>
    </message>
    <message>
        <source>Destinatario del versamento</source>
        <translation>Payee</translation>
    </message>
    <message>
        <source>[Bonifico bancario]</source>
        <translation>[Bank transfer]</translation>
    </message>
    <message>
        <source>[Vaglia postale]</source>
        <translation>[Postal order]</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non è stato trovato.</source>
        <translation>The file &quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>Verifica...</source>
        <translation>Checking...</translation>
    </message>
    <message>
        <source>Aggiornamenti non cercati</source>
        <translation>Updates not checked</translation>
    </message>
    <message>
        <source>Non ci sono aggiornamenti.</source>
        <translation>No updates available.</translation>
    </message>
    <message>
        <source>E&apos; disponibile la versione %1.%2</source>
        <translation>Version %1.%2 is available</translation>
    </message>
    <message>
        <source>Conferma offerta per Discarium %1</source>
        <translation>Payment confirmation for Discarium %1</translation>
    </message>
    <message>
        <source>Salve, sono (nome) (cognome) e vorrei confermare il pagamento per Discarium %1 effettuato tramite (vaglia postale/bonifico) . Arrivederci!</source>
        <translation>Hello, I am (first name) (surname) and I would like to confirm my payment for Discarium %1, made by (postal order/bank transfer). Kind regards.</translation>
    </message>
</context>
<context>
    <name>TfrmAggiungiDes</name>
    <message>
        <source>&amp;Aggiungi</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Aggiungi destinatario</source>
        <translation>Add Recipient</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Aggiungi destinatario al database</source>
        <translation>Add a recipient to the catalogue</translation>
    </message>
    <message>
        <source>Nome:*</source>
        <translation>Name:*</translation>
    </message>
    <message>
        <source>N. di Telefono:</source>
        <translation>Phone number:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>Indirizzo:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Contatto istant messenger:</source>
        <translation>Instant messenger contact:</translation>
    </message>
    <message>
        <source>Tipo contatto:</source>
        <translation>Contact type:</translation>
    </message>
    <message>
        <source>* obbligatorio</source>
        <translation>* required</translation>
    </message>
    <message>
        <source>Modifica destinatario</source>
        <translation>Edit Recipient</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Destinatario aggiunto</source>
        <translation>Recipient added.</translation>
    </message>
    <message>
        <source>Devi inserire il nome del destinatario.</source>
        <translation>Please enter the recipient&apos;s name.</translation>
    </message>
    <message>
        <source>Esiste già un destinatario di nome %1.</source>
        <translation>A recipient named %1 already exists.</translation>
    </message>
    <message>
        <source>Non hai scelto un destinatario valido.</source>
        <translation>You have not chosen a valid recipient.</translation>
    </message>
    <message>
        <source>Destinatario modificato correttamente.</source>
        <translation>Recipient updated.</translation>
    </message>
</context>
<context>
    <name>TfrmAvanzate</name>
    <message>
        <source>Per il backup automatico scegli la cartella e il nome del file.</source>
        <translation>For the automatic backup, choose the folder and the file name.</translation>
    </message>
    <message>
        <source>Clicca su &quot;Applica&quot; per salvare le impostazioni.</source>
        <translation>Click &quot;Apply&quot; to save the settings.</translation>
    </message>
    <message>
        <source>Premi OK per chiudere il programma.</source>
        <translation>Press OK to close the program.</translation>
    </message>
    <message>
        <source>Errore nel recupero del backup selezionato. Nessuna modifica effettuata.</source>
        <translation>The selected backup could not be restored. Nothing was changed.</translation>
    </message>
    <message>
        <source>Avanzate ...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Gestione database:</source>
        <translation>Catalogue:</translation>
    </message>
    <message>
        <source>Specifica la cartella del database:</source>
        <translation>Catalogue folder:</translation>
    </message>
    <message>
        <source>Sfoglia ...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Sfoglia cartella del database</source>
        <translation>Browse for the catalogue folder</translation>
    </message>
    <message>
        <source>[ Copia il database nella nuova cartella invece di spostarlo ]</source>
        <translation>[ Copy the catalogue to the new folder instead of moving it ]</translation>
    </message>
    <message>
        <source>Backup database ...</source>
        <translation>Back Up Catalogue...</translation>
    </message>
    <message>
        <source>Recupera backup ...</source>
        <translation>Restore Backup...</translation>
    </message>
    <message>
        <source>Importa titoli da file CSV ...</source>
        <translation>Import Titles from CSV...</translation>
    </message>
    <message>
        <source>Backup automatico del database ad ogni chiusura del programma:</source>
        <translation>Back up the catalogue automatically whenever the program closes:</translation>
    </message>
    <message>
        <source>Seleziona cartella:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Sfoglia cartella del backup automatico</source>
        <translation>Browse for the automatic backup folder</translation>
    </message>
    <message>
        <source>Formato del nome del file di backup:</source>
        <translation>Backup file name pattern:</translation>
    </message>
    <message>
        <source>Copie da tenere (0 = tutte):</source>
        <translation>Copies to keep (0 = all):</translation>
    </message>
    <message>
        <source>Opzioni generali</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Visualizza promemoria titoli prestati all&apos;avvio</source>
        <translation>Show lent titles at startup</translation>
    </message>
    <message>
        <source>Gestione tipi cd/dvd...</source>
        <translation>Manage CD/DVD Types...</translation>
    </message>
    <message>
        <source>Controlla copertine errate ...</source>
        <translation>Check Covers...</translation>
    </message>
    <message>
        <source>Come il sistema</source>
        <translation>Same as the system</translation>
    </message>
    <message>
        <source>&amp;Lingua:</source>
        <translation>&amp;Language:</translation>
    </message>
    <message>
        <source>Avanzamento</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>&amp;Applica</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Cartella del database:</source>
        <translation>Catalogue folder:</translation>
    </message>
    <message>
        <source>La cartella non contiene un database di Discarium. Spostare/copiare quello attuale?</source>
        <translation>The folder does not contain a Discarium catalogue. Move or copy the current one there?</translation>
    </message>
    <message>
        <source>Questa cartella contiene il database attualmente in uso.</source>
        <translation>This folder contains the catalogue in use.</translation>
    </message>
    <message>
        <source>La cartella contiene un altro database di Discarium. Sovrascriverlo con quello attuale?</source>
        <translation>The folder contains another Discarium catalogue. Replace it with the current one?</translation>
    </message>
    <message>
        <source>Specifica una cartella corretta per il database.</source>
        <translation>Please choose a valid folder for the catalogue.</translation>
    </message>
    <message>
        <source>Il nome del file di backup non può contenere &quot;/&quot; o &quot;\&quot;.</source>
        <translation>The backup file name cannot contain &quot;/&quot; or &quot;\&quot;.</translation>
    </message>
    <message>
        <source>Impossibile scrivere le impostazioni.</source>
        <translation>The settings could not be written.</translation>
    </message>
    <message>
        <source>La lingua cambierà alla prossima apertura del programma.</source>
        <translation>The language will change the next time the program starts.</translation>
    </message>
    <message>
        <source>Le modifiche avranno effetto alla prossima apertura del programma.</source>
        <translation>The changes will take effect the next time the program starts.</translation>
    </message>
    <message>
        <source>Cartella del database non cambiata: errore nella %1 (%2). Il database in uso resta &quot;%3&quot;.</source>
        <translation>Catalogue folder not changed: the %1 failed (%2). The catalogue in use is still &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Il database è stato copiato in &quot;%1&quot;, ma il vecchio non è stato rimosso del tutto: %2</source>
        <translation>The catalogue was copied to &quot;%1&quot;, but the old one was not completely removed: %2</translation>
    </message>
    <message>
        <source>Cartella per il backup:</source>
        <translation>Backup folder:</translation>
    </message>
    <message>
        <source>Errore nel backup del database. Backup non effettuato. Impossibile copiare il file.
</source>
        <translation>The catalogue backup failed. No backup was made: the file could not be copied.
</translation>
    </message>
    <message>
        <source>Backup salvato nella cartella %1</source>
        <translation>Backup saved to the folder %1</translation>
    </message>
    <message>
        <source>Copertine non copiate in &quot;%1&quot;: %2</source>
        <translation>Covers not copied to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Backup database (*.mdbbak)</source>
        <translation>Catalogue backups (*.mdbbak)</translation>
    </message>
    <message>
        <source>Recupera backup</source>
        <translation>Restore Backup</translation>
    </message>
    <message>
        <source>Il database in uso sarà sostituito dal backup &quot;%1&quot;; una copia di quello attuale resterà in &quot;%2&quot;. Continuare?</source>
        <translation>The catalogue in use will be replaced by the backup &quot;%1&quot;; a copy of the current one will be kept in &quot;%2&quot;. Continue?</translation>
    </message>
    <message>
        <source>Backup non recuperato: il database in uso non è stato modificato.
</source>
        <translation>Backup not restored: the catalogue in use was not changed.
</translation>
    </message>
    <message>
        <source>Copertine non recuperate: </source>
        <translation>Covers not restored: </translation>
    </message>
    <message>
        <source>Backup recuperato con successo. Premere Ok per chiudere il programma.</source>
        <translation>The backup was restored. Press OK to close the program.</translation>
    </message>
    <message>
        <source>Permetti di cercare in rete i dati dei CD (MusicBrainz)</source>
        <translation>Allow looking up CD details online (MusicBrainz)</translation>
    </message>
</context>
<context>
    <name>TfrmCercaInRete</name>
    <message>
        <source>Cerca in rete</source>
        <translation>Look Up Online</translation>
    </message>
    <message>
        <source>&amp;Leggi il disco nell&apos;unità</source>
        <translation>&amp;Read the Disc in the Drive</translation>
    </message>
    <message>
        <source>Cerca c&amp;odice</source>
        <translation>Look Up &amp;ID</translation>
    </message>
    <message>
        <source>Cerca &amp;barre</source>
        <translation>Look Up &amp;Barcode</translation>
    </message>
    <message>
        <source>&amp;Cerca</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Artista</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>Titolo</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Anno</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Paese</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Dischi</source>
        <translation>Discs</translation>
    </message>
    <message>
        <source>Etichetta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Codice a barre</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Dischi trovati</source>
        <translation>Discs found</translation>
    </message>
    <message>
        <source>Scarica anche la co&amp;pertina</source>
        <translation>Also download the co&amp;ver</translation>
    </message>
    <message>
        <source>&amp;Usa</source>
        <translation>&amp;Use</translation>
    </message>
    <message>
        <source>C&amp;hiudi</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Disco nell&apos;unità</source>
        <translation>Disc in the drive</translation>
    </message>
    <message>
        <source>Co&amp;dice del disco:</source>
        <translation>&amp;Disc ID:</translation>
    </message>
    <message>
        <source>&amp;Numero:</source>
        <translation>&amp;Number:</translation>
    </message>
    <message>
        <source>Artista e titolo</source>
        <translation>Artist and title</translation>
    </message>
    <message>
        <source>&amp;Artista:</source>
        <translation>&amp;Artist:</translation>
    </message>
    <message>
        <source>&amp;Titolo:</source>
        <translation>&amp;Title:</translation>
    </message>
    <message>
        <source>Lettura del disco...</source>
        <translation>Reading the disc...</translation>
    </message>
    <message>
        <source>Il codice del disco non è valido: sono 28 caratteri.</source>
        <translation>The disc ID is not valid: it has 28 characters.</translation>
    </message>
    <message>
        <source>Ricerca in corso...</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>Il codice a barre non è valido: servono da 8 a 14 cifre.</source>
        <translation>The barcode is not valid: it needs 8 to 14 digits.</translation>
    </message>
    <message>
        <source>Scrivi l&apos;artista, il titolo o entrambi.</source>
        <translation>Type the artist, the title or both.</translation>
    </message>
    <message>
        <source>Nessun disco trovato.</source>
        <translation>No disc found.</translation>
    </message>
    <message>
        <source>Trovato 1 disco.</source>
        <translation>1 disc found.</translation>
    </message>
    <message>
        <source>Trovati %1 dischi.</source>
        <translation>%1 discs found.</translation>
    </message>
    <message>
        <source>Scaricamento della copertina...</source>
        <translation>Downloading the cover...</translation>
    </message>
</context>
<context>
    <name>TfrmCopertineCheck</name>
    <message>
        <source>Tutti i titoli con copertina hanno il file corrispondente.</source>
        <translation>Every title with a cover has its picture file.</translation>
    </message>
    <message>
        <source>File di copertina senza titolo:</source>
        <translation>Cover files without a title:</translation>
    </message>
    <message>
        <source>Controllo copertine</source>
        <translation>Check Covers</translation>
    </message>
    <message>
        <source>Clicca su Analizza per controllare i file mancanti:</source>
        <translation>Click Analyse to look for missing files:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Titoli con file di copertina mancante</source>
        <translation>Titles whose cover file is missing</translation>
    </message>
    <message>
        <source>N. :</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>File di copertina che nessun titolo usa</source>
        <translation>Cover files no title uses</translation>
    </message>
    <message>
        <source>Sposta nel cestino ...</source>
        <translation>Move to Trash...</translation>
    </message>
    <message>
        <source>&amp;Analizza</source>
        <translation>&amp;Analyse</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Assegna nuova copertina ...</source>
        <translation>Choose New Cover...</translation>
    </message>
    <message>
        <source>Elimina copertina ...</source>
        <translation>Remove Cover...</translation>
    </message>
    <message>
        <source>Nessun file di copertina senza titolo.</source>
        <translation>No cover file without a title.</translation>
    </message>
    <message>
        <source>File di copertina senza titolo (%1):</source>
        <translation>Cover files without a title (%1):</translation>
    </message>
    <message>
        <source>Sono stati trovati dei titoli con file di copertina mancante:</source>
        <translation>Some titles have a missing cover file:</translation>
    </message>
    <message>
        <source>Tutti (*.jpg *.jpeg *.bmp *.ico);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico)</source>
        <translation>All pictures (*.jpg *.jpeg *.bmp *.ico);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico)</translation>
    </message>
    <message>
        <source>Sposta nel cestino</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <source>Spostare nel cestino %1 file di copertina senza titolo?</source>
        <translation>Move %1 cover file(s) without a title to the trash?</translation>
    </message>
    <message>
        <source>File non spostati nel cestino: %1</source>
        <translation>Files not moved to the trash: %1</translation>
    </message>
</context>
<context>
    <name>TfrmEsporta</name>
    <message>
        <source>Esporta la lista di titoli</source>
        <translation>Export the List of Titles</translation>
    </message>
    <message>
        <source>Pagina web (HTML) - *.htm</source>
        <translation>Web page (HTML) - *.htm</translation>
    </message>
    <message>
        <source>File di testo (TXT) - *.txt</source>
        <translation>Text file (TXT) - *.txt</translation>
    </message>
    <message>
        <source>File CSV - *.csv</source>
        <translation>CSV file - *.csv</translation>
    </message>
    <message>
        <source>Tipo &amp;predefinito</source>
        <translation>De&amp;fault type</translation>
    </message>
    <message>
        <source>&amp;Imposta ...</source>
        <translation>S&amp;et</translation>
    </message>
    <message>
        <source>Scegli il tipo di esportazione:</source>
        <translation>Choose the kind of export:</translation>
    </message>
    <message>
        <source>&amp;Tipo di file:</source>
        <translation>File &amp;type:</translation>
    </message>
    <message>
        <source>Includi destin&amp;atari titoli prestati</source>
        <translation>Include &amp;recipients of lent titles</translation>
    </message>
    <message>
        <source>Includi titoli e&amp;liminati</source>
        <translation>Include &amp;deleted titles</translation>
    </message>
    <message>
        <source>Includi CSS nel file &amp;HTML</source>
        <translation>Include CSS in the &amp;HTML file</translation>
    </message>
    <message>
        <source>Includi c&amp;opertina</source>
        <translation>Include co&amp;vers</translation>
    </message>
    <message>
        <source>Adatta solo larghezza</source>
        <translation>Fit width only</translation>
    </message>
    <message>
        <source>Adatta larghezza e altezza</source>
        <translation>Fit width and height</translation>
    </message>
    <message>
        <source>Dimensioni reali</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Dimensioni copertina</source>
        <translation>Cover size</translation>
    </message>
    <message>
        <source>Crescente</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>&amp;Raggruppa</source>
        <translation>&amp;Group</translation>
    </message>
    <message>
        <source>Valori dei gruppi</source>
        <translation>Group values</translation>
    </message>
    <message>
        <source>Elimina dalla lista ...</source>
        <translation>Remove from List</translation>
    </message>
    <message>
        <source>Cancella lista ...</source>
        <translation>Clear List</translation>
    </message>
    <message>
        <source>Ricarica lista ...</source>
        <translation>Reload List</translation>
    </message>
    <message>
        <source>&amp;Salva opzioni output ...</source>
        <translation>&amp;Save Output Options</translation>
    </message>
    <message>
        <source>Elementi da includere nell&apos;esportazione dei dati:</source>
        <translation>Fields to export:</translation>
    </message>
    <message>
        <source>Opzioni per l&apos;esportazione:</source>
        <translation>Export options:</translation>
    </message>
    <message>
        <source>Configura ordine dati:</source>
        <translation>Sort order:</translation>
    </message>
    <message>
        <source>Titolo pa&amp;gina:</source>
        <translation>&amp;Page title:</translation>
    </message>
    <message>
        <source>Ele&amp;mento:</source>
        <translation>F&amp;ield:</translation>
    </message>
    <message>
        <source>Ordi&amp;ne:</source>
        <translation>&amp;Order:</translation>
    </message>
    <message>
        <source>Sotto-or&amp;dine:</source>
        <translation>Then &amp;by:</translation>
    </message>
    <message>
        <source>Configura output:</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>S&amp;foglia ...</source>
        <translation>Bro&amp;wse...</translation>
    </message>
    <message>
        <source>&amp;Visualizza file dopo esportazione</source>
        <translation>Open the file &amp;after exporting</translation>
    </message>
    <message>
        <source>Clicca su &quot;Esporta&quot; per avviare il processo:</source>
        <translation>Click &quot;Export&quot; to start:</translation>
    </message>
    <message>
        <source>Avanzamento</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Modifica stile pagina &amp;web ...</source>
        <translation>Edit Web Page St&amp;yle...</translation>
    </message>
    <message>
        <source>&amp;Esporta</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Esportazione:</source>
        <translation>Export:</translation>
    </message>
    <message>
        <source>Salva il file in:</source>
        <translation>Save the file as:</translation>
    </message>
    <message>
        <source>Impossibile salvare le opzioni.</source>
        <translation>The options could not be saved.</translation>
    </message>
    <message>
        <source>%1 &gt; Crescente</source>
        <translation>%1 &gt; Ascending</translation>
    </message>
    <message>
        <source>%1 &gt; Decrescente</source>
        <translation>%1 &gt; Descending</translation>
    </message>
    <message>
        <source>Devi includere almeno un elemento nell&apos;esportazione.</source>
        <translation>Please include at least one field in the export.</translation>
    </message>
    <message>
        <source>Pagina web (*.htm *.html)</source>
        <translation>Web page (*.htm *.html)</translation>
    </message>
    <message>
        <source>File di testo (*.txt)</source>
        <translation>Text file (*.txt)</translation>
    </message>
    <message>
        <source>File CSV (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>Salva con nome</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Nessun file specificato.</source>
        <translation>No file given.</translation>
    </message>
    <message>
        <source>File di stile CSS mancante (style.css). Non è possibile esportare in html.</source>
        <translation>The CSS style sheet (style.css) is missing. Cannot export to HTML.</translation>
    </message>
    <message>
        <source>Processo fermato.</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>Si è verificato un errore nel processo di esportazione dati. La finestra verrà chiusa.</source>
        <translation>An error occurred while exporting. The window will close.</translation>
    </message>
    <message>
        <source>File creato con successo.</source>
        <translation>File created.</translation>
    </message>
    <message>
        <source>Copertine non copiate: %1.</source>
        <translation>Covers not copied: %1.</translation>
    </message>
</context>
<context>
    <name>TfrmFastadd</name>
    <message>
        <source>Aggiunta multipla</source>
        <translation>Add Several Titles</translation>
    </message>
    <message>
        <source>Cancella campi</source>
        <translation>Clear Fields</translation>
    </message>
    <message>
        <source>Copia marcatore negli appunti</source>
        <translation>Copy marker to the clipboard</translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Aggiungi</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Aggiungi più titoli contemporaneamente:</source>
        <translation>Add several titles at once:</translation>
    </message>
    <message>
        <source>Marcatore:</source>
        <translation>Marker:</translation>
    </message>
    <message>
        <source>Numerazione:</source>
        <translation>Numbering:</translation>
    </message>
    <message>
        <source>Titolo:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Quantità:</source>
        <translation>Quantity:</translation>
    </message>
    <message>
        <source>Voto:</source>
        <translation>Rating:</translation>
    </message>
    <message>
        <source>Ultima aggiunta:</source>
        <translation>Last added:</translation>
    </message>
    <message>
        <source>Copia numerazione ...</source>
        <translation>Copy Numbering</translation>
    </message>
    <message>
        <source>Copia marcatore ...</source>
        <translation>Copy Marker</translation>
    </message>
    <message>
        <source>Copia titolo ...</source>
        <translation>Copy Title</translation>
    </message>
    <message>
        <source>Devi assegnare un titolo corretto o selezionare un tipo di CD/DVD giusto.</source>
        <translation>Please enter a valid title or choose a valid CD/DVD type.</translation>
    </message>
    <message>
        <source>Ci sono stati degli errori nell&apos;aggiunta dei titoli. Riprova.</source>
        <translation>Some titles could not be added. Please try again.</translation>
    </message>
    <message>
        <source>Aggiungi altri titoli</source>
        <translation>Add More Titles</translation>
    </message>
    <message>
        <source>Titoli correttamente aggiunti al database. Vuoi aggiungerne altri?</source>
        <translation>The titles were added to the catalogue. Do you want to add more?</translation>
    </message>
    <message>
        <source>Titolo &quot;%1&quot;già presente nel database.</source>
        <translation>The title &quot;%1&quot; is already in the catalogue.</translation>
    </message>
    <message>
        <source>Cerca in rete ...</source>
        <translation>Look Up Online...</translation>
    </message>
    <message>
        <source>Nessuna riga libera: aggiungi o cancella i titoli scritti.</source>
        <translation>No free row: add or clear the titles written.</translation>
    </message>
</context>
<context>
    <name>TfrmImporta</name>
    <message>
        <source>Importa titoli da file CSV</source>
        <translation>Import Titles from CSV</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Annulla</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Titoli importati: %1</source>
        <translation>Titles imported: %1</translation>
    </message>
    <message>
        <source>&amp;Sfoglia ...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>Sfoglia file CSV da importare</source>
        <translation>Browse for the CSV file to import</translation>
    </message>
    <message>
        <source>&amp;File CSV:</source>
        <translation>CSV &amp;file:</translation>
    </message>
    <message>
        <source>Codifica:</source>
        <translation>Encoding:</translation>
    </message>
    <message>
        <source>Separatore:</source>
        <translation>Separator:</translation>
    </message>
    <message>
        <source>nessuna: i titoli restano senza copertina</source>
        <translation>none: the titles stay without covers</translation>
    </message>
    <message>
        <source>Sfo&amp;glia ...</source>
        <translation>Bro&amp;wse...</translation>
    </message>
    <message>
        <source>Sfoglia cartella delle copertine</source>
        <translation>Browse for the covers folder</translation>
    </message>
    <message>
        <source>Cartel&amp;la delle copertine:</source>
        <translation>Covers fo&amp;lder:</translation>
    </message>
    <message>
        <source>La &amp;prima riga contiene i nomi delle colonne</source>
        <translation>The first row &amp;holds the column names</translation>
    </message>
    <message>
        <source>Ant&amp;eprima delle prime righe:</source>
        <translation>Pr&amp;eview of the first rows:</translation>
    </message>
    <message>
        <source>Campo del titolo per ogni colonna del file:</source>
        <translation>Title field for each column of the file:</translation>
    </message>
    <message>
        <source>Titoli già presenti nel catalogo:</source>
        <translation>Titles already in the catalogue:</translation>
    </message>
    <message>
        <source>Sal&amp;ta i titoli già presenti</source>
        <translation>S&amp;kip titles already present</translation>
    </message>
    <message>
        <source>Importa anc&amp;he i titoli già presenti</source>
        <translation>Import titles already present &amp;too</translation>
    </message>
    <message>
        <source>Avanzamento dell&apos;importazione</source>
        <translation>Import progress</translation>
    </message>
    <message>
        <source>Res&amp;oconto:</source>
        <translation>Rep&amp;ort:</translation>
    </message>
    <message>
        <source>&amp;Importa</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Salva righe &amp;rifiutate ...</source>
        <translation>Save &amp;Rejected Rows...</translation>
    </message>
    <message>
        <source>File CSV (*.csv *.txt);;Tutti i file (*)</source>
        <translation>CSV files (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Cartella delle copertine</source>
        <translation>Covers Folder</translation>
    </message>
    <message>
        <source> - esportazione CSV di Discarium</source>
        <translation> - Discarium CSV export</translation>
    </message>
    <message>
        <source>1 altra colonna del file resta esclusa.</source>
        <translation>1 more column of the file is left out.</translation>
    </message>
    <message>
        <source>Altre %1 colonne del file restano escluse.</source>
        <translation>%1 more columns of the file are left out.</translation>
    </message>
    <message>
        <source>Colonna %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>Associa una colonna del file al campo &quot;Titolo&quot;.</source>
        <translation>Please match a column of the file to the &quot;Title&quot; field.</translation>
    </message>
    <message>
        <source>Importazione non riuscita: il catalogo non è stato modificato.</source>
        <translation>Import failed: the catalogue was not changed.</translation>
    </message>
    <message>
        <source>Importazione non riuscita: il catalogo non è stato modificato.
</source>
        <translation>Import failed: the catalogue was not changed.
</translation>
    </message>
    <message>
        <source>Importazione annullata: il catalogo non è stato modificato.</source>
        <translation>Import cancelled: the catalogue was not changed.</translation>
    </message>
    <message>
        <source>Importazione completata: %1, %2, %3.</source>
        <translation>Import finished: %1, %2, %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n titoli importati</source>
        <translation>
            <numerusform>%n title imported</numerusform>
            <numerusform>%n titles imported</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n già presenti saltati</source>
        <translation>
            <numerusform>%n already present skipped</numerusform>
            <numerusform>%n already present skipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n righe rifiutate</source>
        <translation>
            <numerusform>%n row rejected</numerusform>
            <numerusform>%n rows rejected</numerusform>
        </translation>
    </message>
    <message>
        <source>Titoli già presenti nel catalogo, saltati: %1</source>
        <translation>Titles already in the catalogue, skipped: %1</translation>
    </message>
    <message>
        <source>Nuovi tipi aggiunti: %1</source>
        <translation>New types added: %1</translation>
    </message>
    <message>
        <source>Righe rifiutate: %1</source>
        <translation>Rows rejected: %1</translation>
    </message>
    <message>
        <source>Copertine copiate: %1</source>
        <translation>Covers copied: %1</translation>
    </message>
    <message>
        <source>Copertine non trovate nella cartella: %1</source>
        <translation>Covers not found in the folder: %1</translation>
    </message>
    <message>
        <source>  riga %1: %2</source>
        <translation>  row %1: %2</translation>
    </message>
    <message>
        <source>  ... e altre %1 righe rifiutate, non elencate</source>
        <translation>  ... and %1 more rejected rows, not listed</translation>
    </message>
    <message>
        <source>Salva righe rifiutate</source>
        <translation>Save Rejected Rows</translation>
    </message>
    <message>
        <source>File CSV (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>Impossibile salvare le righe rifiutate: %1</source>
        <translation>Cannot save the rejected rows: %1</translation>
    </message>
    <message>
        <source>Righe rifiutate salvate in &quot;%1&quot;.</source>
        <translation>Rejected rows saved to &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>&amp;Rimuovi colonna ...</source>
        <translation>&amp;Remove Column</translation>
    </message>
    <message>
        <source>&amp;Aggiungi colonna ...</source>
        <translation>&amp;Add Column</translation>
    </message>
    <message>
        <source>&amp;Salva impostazioni ...</source>
        <translation>&amp;Save Layout</translation>
    </message>
    <message>
        <source>R&amp;esetta impostazioni ...</source>
        <translation>R&amp;eset Layout</translation>
    </message>
    <message>
        <source>Definisci posizione</source>
        <translation>Column Position</translation>
    </message>
    <message>
        <source>Definisci la posizione dove aggiungere la colonna [1-%1]</source>
        <translation>Position of the new column [1-%1]</translation>
    </message>
    <message>
        <source>Devi definire una posizione valida.</source>
        <translation>Please enter a valid position.</translation>
    </message>
    <message>
        <source>Elimina ...</source>
        <translation>Delete...</translation>
    </message>
    <message>
        <source>Riesuma ...</source>
        <translation>Restore...</translation>
    </message>
    <message>
        <source>Elenco CD/DVD eliminati ...</source>
        <translation>Deleted CDs/DVDs...</translation>
    </message>
    <message>
        <source>Elenco CD/DVD presenti ...</source>
        <translation>Current CDs/DVDs...</translation>
    </message>
    <message>
        <source>Elimina tutti i CD/DVD ancora presenti</source>
        <translation>Remove All Current CDs/DVDs</translation>
    </message>
    <message>
        <source>Sei sicuro di voler cancellare tutti i record presenti (non marcati come &quot;Eliminati&quot;) nel database? ATTENZIONE! Questa operazione è irreversibile.</source>
        <translation>Are you sure you want to remove every record in the catalogue that is not marked as deleted? WARNING: this cannot be undone.</translation>
    </message>
    <message>
        <source>Elimina CD/DVD eliminati</source>
        <translation>Remove Deleted CDs/DVDs</translation>
    </message>
    <message>
        <source>Sei sicuro di voler cancellare tutti i record marcati come &quot;Eliminati&quot; ancora presenti nel database? ATTENZIONE! Questa operazione è irreversibile.</source>
        <translation>Are you sure you want to remove every record in the catalogue that is marked as deleted? WARNING: this cannot be undone.</translation>
    </message>
    <message>
        <source>Promemoria prestiti</source>
        <translation>Loans</translation>
    </message>
    <message>
        <source>Il numero totale di cd/dvd è troppo grande per essere mostrato: il titolo &quot;%1&quot; ha quantità %2. Correggila con &quot;Modifica ...&quot;.</source>
        <translation>The total number of CDs/DVDs is too large to show: the title &quot;%1&quot; has a quantity of %2. Correct it with &quot;Edit...&quot;.</translation>
    </message>
    <message>
        <source>Elenco CD/DVD:</source>
        <translation>CDs/DVDs:</translation>
    </message>
    <message>
        <source>Visualizza secondo: Tipo:</source>
        <translation>Show by type:</translation>
    </message>
    <message>
        <source>Iniziale: </source>
        <translation>Initial: </translation>
    </message>
    <message>
        <source>Titolo</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Marcatore</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>Numerazione</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>Iniziale di</source>
        <translation>Initial of</translation>
    </message>
    <message>
        <source>Elementi per pagina:</source>
        <translation>Items per page:</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Pagina:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Elenco CD/DVD</source>
        <translation>CDs/DVDs</translation>
    </message>
    <message>
        <source>N. cd/dvd totale:</source>
        <translation>Total CDs/DVDs:</translation>
    </message>
    <message>
        <source>N. titoli totale:</source>
        <translation>Total titles:</translation>
    </message>
    <message>
        <source>Media supporti/tipo:</source>
        <translation>Average discs/type:</translation>
    </message>
    <message>
        <source>N. titoli elenco:</source>
        <translation>Titles listed:</translation>
    </message>
    <message>
        <source>Aggiungi ...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>Modifica ...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Modifica il titolo o il tipo del cd/dvd selezionato.</source>
        <translation>Edit the title or type of the selected CD/DVD.</translation>
    </message>
    <message>
        <source>Elimina dalla lista il cd\dvd selezionato.</source>
        <translation>Delete the selected CD/DVD from the list.</translation>
    </message>
    <message>
        <source>Ricerca ...</source>
        <translation>Search...</translation>
    </message>
    <message>
        <source>Esporta ...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Statistiche ...</source>
        <translation>Statistics...</translation>
    </message>
    <message>
        <source>Avanzate ...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Resetta ...</source>
        <translation>Clear...</translation>
    </message>
    <message>
        <source>Cancella tutto l&apos;elenco dei CD/DVD aggiunti.</source>
        <translation>Remove the whole list of CDs/DVDs added.</translation>
    </message>
    <message>
        <source>Opzioni</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;Aggiungi al promemoria</source>
        <translation>&amp;Lend</translation>
    </message>
    <message>
        <source>Visualizza promemoria ...</source>
        <translation>Show Loans...</translation>
    </message>
    <message>
        <source>About ...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Impostazioni errate in Discarium. Verranno utilizzate quelle predefinite.</source>
        <translation>Discarium&apos;s settings are invalid. The defaults will be used.</translation>
    </message>
    <message>
        <source>Il database attualmente in uso appartiene ad una precedente versione di Discarium ( 0.9 o inferiore). Il programma ora provvederà all&apos;aggiornamento del database alla versione attuale. Nessun dato verrà eliminato. Premere OK per continuare.</source>
        <translation>The catalogue in use belongs to an earlier version of Discarium (0.9 or older). It will now be upgraded to the current version. No data will be removed. Press OK to continue.</translation>
    </message>
    <message>
        <source>Aggiornamento database ...</source>
        <translation>Upgrading the catalogue...</translation>
    </message>
    <message>
        <source>Il database è stato correttamente aggiornato!</source>
        <translation>The catalogue was upgraded.</translation>
    </message>
    <message>
        <source>Il database &quot;%1&quot; è danneggiato (%2). Ripristina una copia di sicurezza da &quot;Avanzate ...&quot;: fino ad allora non sarà possibile aggiungere, modificare o eliminare titoli.</source>
        <translation>The catalogue &quot;%1&quot; is damaged (%2). Restore a backup from &quot;Settings...&quot;: until then titles cannot be added, edited or deleted.</translation>
    </message>
    <message>
        <source>.

Vuoi recuperare ora un backup? Il database danneggiato sarà conservato come &quot;%1&quot;.</source>
        <translation>.

Do you want to restore a backup now? The damaged catalogue will be kept as &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Backup database (*.mdbbak)</source>
        <translation>Catalogue backups (*.mdbbak)</translation>
    </message>
    <message>
        <source>Copertine non recuperate: </source>
        <translation>Covers not restored: </translation>
    </message>
    <message>
        <source>Backup non recuperato: </source>
        <translation>Backup not restored: </translation>
    </message>
    <message>
        <source>Backup recuperato con successo.</source>
        <translation>The backup was restored.</translation>
    </message>
    <message>
        <source>Database non trovato.</source>
        <translation>Catalogue not found.</translation>
    </message>
    <message>
        <source>Creazione indici (%1 di %2) ...</source>
        <translation>Creating indexes (%1 of %2)...</translation>
    </message>
    <message>
        <source>Creazione indice di ricerca (%1%) ...</source>
        <translation>Creating the search index (%1%)...</translation>
    </message>
    <message>
        <source>Conteggio titoli ...</source>
        <translation>Counting titles...</translation>
    </message>
    <message>
        <source>Verifica promemoria...</source>
        <translation>Checking loans...</translation>
    </message>
    <message>
        <source>Discarium v. %1 - Promemoria prestiti</source>
        <translation>Discarium v. %1 - Loans</translation>
    </message>
    <message>
        <source>Aggiornamento liste ...</source>
        <translation>Updating lists...</translation>
    </message>
    <message>
        <source>Raccolta dati nel database...</source>
        <translation>Reading the catalogue...</translation>
    </message>
    <message>
        <source> - Il programma verrà ora terminato.</source>
        <translation> - The program will now close.</translation>
    </message>
    <message>
        <source>Backup automatico non eseguito: %1. Le copie precedenti restano come sono.</source>
        <translation>Automatic backup not made: %1. The earlier copies are left as they were.</translation>
    </message>
    <message>
        <source>Si è verificato un errore nell&apos;aggiornamento del database (%1) . Il programma verrà terminato.</source>
        <translation>The catalogue could not be upgraded (%1). The program will now close.</translation>
    </message>
</context>
<context>
    <name>TfrmPromAdd</name>
    <message>
        <source>Elimina ...</source>
        <translation>Delete...</translation>
    </message>
    <message>
        <source>Ripristina ...</source>
        <translation>Restore...</translation>
    </message>
    <message>
        <source>Seleziona un destinatario valido.</source>
        <translation>Please choose a valid recipient.</translation>
    </message>
    <message>
        <source>Devi selezionare un CD/DVD.</source>
        <translation>Please select a CD/DVD.</translation>
    </message>
    <message>
        <source>Aggiungi CD/DVD al promemoria prestiti</source>
        <translation>Lend a CD/DVD</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>N. Telefono</source>
        <translation>Phone No.</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Indirizzo</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Contatto IM</source>
        <translation>IM Contact</translation>
    </message>
    <message>
        <source>Destinatari</source>
        <translation>Recipients</translation>
    </message>
    <message>
        <source>Visualizza destinatari eliminati</source>
        <translation>Show Deleted Recipients</translation>
    </message>
    <message>
        <source>Visualizza destinatari presenti</source>
        <translation>Show Current Recipients</translation>
    </message>
    <message>
        <source>N. destinatari presenti: </source>
        <translation>Current recipients: </translation>
    </message>
    <message>
        <source>Aggiungi ...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>Aggiungi un nuovo destinatario alla lista.</source>
        <translation>Add a new recipient to the list.</translation>
    </message>
    <message>
        <source>Modifica ...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Elimina il destinatario dalla lista ...</source>
        <translation>Delete the recipient from the list.</translation>
    </message>
    <message>
        <source>&amp;Aggiungi</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Visualizza promemoria prestiti</source>
        <translation>Show Loans</translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Destinatari:</source>
        <translation>Recipients:</translation>
    </message>
    <message>
        <source>Prestito:</source>
        <translation>Loan:</translation>
    </message>
    <message>
        <source>Destinatario:</source>
        <translation>Recipient:</translation>
    </message>
    <message>
        <source>Titolo:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Data prestito:</source>
        <translation>Date lent:</translation>
    </message>
    <message>
        <source>N. titoli prestati:</source>
        <translation>Titles lent:</translation>
    </message>
    <message>
        <source>Data prestito</source>
        <translation>Date lent</translation>
    </message>
    <message>
        <source>N. titoli prestati</source>
        <translation>Titles lent</translation>
    </message>
    <message>
        <source>[ nessuno ]</source>
        <translation>[ none ]</translation>
    </message>
    <message>
        <source>Modifica destinatario presente:</source>
        <translation>Edit current recipient:</translation>
    </message>
    <message>
        <source>N. destinatari eliminati:</source>
        <translation>Deleted recipients:</translation>
    </message>
    <message>
        <source>N. destinatari presenti:</source>
        <translation>Current recipients:</translation>
    </message>
    <message>
        <source>Promemoria prestiti</source>
        <translation>Loans</translation>
    </message>
    <message>
        <source>%1 è già stato prestato.</source>
        <translation>%1 has already been lent.</translation>
    </message>
</context>
<context>
    <name>TfrmPromemoria</name>
    <message>
        <source>Visualizza prestiti rimossi</source>
        <translation>Show Returned Loans</translation>
    </message>
    <message>
        <source>Visualizza prestiti effettuati</source>
        <translation>Show Current Loans</translation>
    </message>
    <message>
        <source>Elimina prestito effettuato</source>
        <translation>Mark as Returned</translation>
    </message>
    <message>
        <source>Ripristina prestito cancellato</source>
        <translation>Restore Returned Loan</translation>
    </message>
    <message>
        <source>(email)</source>
        <translation>(email)</translation>
    </message>
    <message>
        <source>Destinatario</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <source>Titolo CD/DVD</source>
        <translation>CD/DVD Title</translation>
    </message>
    <message>
        <source>Promemoria prestiti</source>
        <translation>Loans</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Num.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Data prestito:</source>
        <translation>Date lent:</translation>
    </message>
    <message>
        <source>Prestiti</source>
        <translation>Loans</translation>
    </message>
    <message>
        <source>&amp;Modifica destinatario ...</source>
        <translation>&amp;Edit Recipient...</translation>
    </message>
    <message>
        <source>(nome)</source>
        <translation>(name)</translation>
    </message>
    <message>
        <source>(indirizzo)</source>
        <translation>(address)</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>(telefono)</source>
        <translation>(phone)</translation>
    </message>
    <message>
        <source>(contatto)</source>
        <translation>(contact)</translation>
    </message>
    <message>
        <source>Elimina il titolo selezionato e lo segna come correttamente restituito.</source>
        <translation>Remove the selected title and mark it as returned.</translation>
    </message>
    <message>
        <source>Resetta prestiti ...</source>
        <translation>Clear Loans...</translation>
    </message>
    <message>
        <source>Elimina tutti i prestiti presenti nel database.</source>
        <translation>Remove every loan in the catalogue.</translation>
    </message>
    <message>
        <source>Esporta lista prestiti ...</source>
        <translation>Export Loans...</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>N. prestiti: </source>
        <translation>Loans: </translation>
    </message>
    <message>
        <source>Informazioni sul destinatario</source>
        <translation>Recipient details</translation>
    </message>
    <message>
        <source>Data restituzione:</source>
        <translation>Date returned:</translation>
    </message>
    <message>
        <source>(nessuno)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Elimina prestiti effettuati</source>
        <translation>Remove Current Loans</translation>
    </message>
    <message>
        <source>Sei sicuro di voler cancellare tutti i prestiti non restituiti ancora presenti nel database? ATTENZIONE! Questa operazione è irreversibile.</source>
        <translation>Are you sure you want to remove every loan not yet returned from the catalogue? WARNING: this cannot be undone.</translation>
    </message>
    <message>
        <source>Elimina prestiti restituiti</source>
        <translation>Remove Returned Loans</translation>
    </message>
    <message>
        <source>Sei sicuro di voler cancellare tutti i prestiti restituiti ancora presenti nel database? ATTENZIONE! Questa operazione è irreversibile.</source>
        <translation>Are you sure you want to remove every returned loan from the catalogue? WARNING: this cannot be undone.</translation>
    </message>
    <message>
        <source>Numero restituzioni</source>
        <translation>Discs Returned</translation>
    </message>
    <message>
        <source>N. supporti di %1 restituiti da %2 :</source>
        <translation>Discs of %1 returned by %2:</translation>
    </message>
    <message>
        <source>Devi inserire un numero valido.</source>
        <translation>Please enter a valid number.</translation>
    </message>
    <message>
        <source>Impossibile ripristinare il prestito. Sono già stati prestati tutti i supporti di %1 .</source>
        <translation>The loan cannot be restored: every disc of %1 is already lent.</translation>
    </message>
    <message>
        <source>Numero prestiti</source>
        <translation>Discs Lent</translation>
    </message>
    <message>
        <source>N. supporti di %1 riprestati a %2 :</source>
        <translation>Discs of %1 lent again to %2:</translation>
    </message>
    <message>
        <source>Seleziona un titolo prestato.</source>
        <translation>Please select a lent title.</translation>
    </message>
    <message>
        <source>Esporta lista prestiti</source>
        <translation>Export Loans</translation>
    </message>
    <message>
        <source>Pagina web (*.htm)</source>
        <translation>Web page (*.htm)</translation>
    </message>
    <message>
        <source>File creato</source>
        <translation>File Created</translation>
    </message>
    <message>
        <source>Elenco titoli prestati salvato in %1 . Vuoi visualizzare il file ora?</source>
        <translation>The list of lent titles was saved to %1. Do you want to open it now?</translation>
    </message>
</context>
<context>
    <name>TfrmScheda</name>
    <message>
        <source>Eliminato</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Caratteri disponibili: 60000 / 60000</source>
        <translation>Characters left: 60000 / 60000</translation>
    </message>
    <message>
        <source>Adatta</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Elimina</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>(predefinito)</source>
        <translation>(default)</translation>
    </message>
    <message>
        <source>Sfoglia ...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Cancella note</source>
        <translation>Clear Notes</translation>
    </message>
    <message>
        <source>Aggiungi al promemoria ...</source>
        <translation>Lend...</translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Copertina:</source>
        <translation>Cover:</translation>
    </message>
    <message>
        <source>Seleziona immagine:</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>Informazioni:</source>
        <translation>Details:</translation>
    </message>
    <message>
        <source>ID Titolo:</source>
        <translation>Title ID:</translation>
    </message>
    <message>
        <source>Quantità:</source>
        <translation>Quantity:</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Titolo:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Data inserimento:</source>
        <translation>Date added:</translation>
    </message>
    <message>
        <source>Voto:</source>
        <translation>Rating:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>Marcatore:</source>
        <translation>Marker:</translation>
    </message>
    <message>
        <source>Numerazione:</source>
        <translation>Numbering:</translation>
    </message>
    <message>
        <source>Note e commenti:</source>
        <translation>Notes and comments:</translation>
    </message>
    <message>
        <source>Modifica titolo.</source>
        <translation>Edit Title</translation>
    </message>
    <message>
        <source>(dim: %1x%2 px)</source>
        <translation>(size: %1x%2 px)</translation>
    </message>
    <message>
        <source>Caratteri disponibili: %1 / 60000</source>
        <translation>Characters left: %1 / 60000</translation>
    </message>
    <message>
        <source>Tutti (*.jpg *.jpeg *.bmp *.ico);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico)</source>
        <translation>All pictures (*.jpg *.jpeg *.bmp *.ico);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico)</translation>
    </message>
    <message>
        <source>Impossibile scrivere le impostazioni.</source>
        <translation>The settings could not be written.</translation>
    </message>
    <message>
        <source>Devi specificare un titolo valido</source>
        <translation>Please enter a valid title.</translation>
    </message>
    <message>
        <source> - Titolo non modificato.</source>
        <translation> - The title was not changed.</translation>
    </message>
    <message>
        <source>Titolo modificato con successo.</source>
        <translation>The title was updated.</translation>
    </message>
    <message>
        <source>Cerca in rete ...</source>
        <translation>Look Up Online...</translation>
    </message>
    <message>
        <source>Copertina non scaricata: %1</source>
        <translation>Cover not downloaded: %1</translation>
    </message>
    <message>
        <source>Copertina di %1</source>
        <translation>Cover of %1</translation>
    </message>
    <message>
        <source>I dati del disco non entrano nelle note (restano %1 caratteri): le note non sono cambiate.</source>
        <translation>The disc details do not fit in the notes (%1 characters left): the notes were not changed.</translation>
    </message>
    <message>
        <source>(max: 300x350 px)</source>
        <translation>(max. 300x350 px)</translation>
    </message>
</context>
<context>
    <name>TfrmSearch</name>
    <message>
        <source>[nessuna selezione]</source>
        <translation>[nothing selected]</translation>
    </message>
    <message>
        <source>Ricerca titolo</source>
        <translation>Find Title</translation>
    </message>
    <message>
        <source>[qualsiasi]</source>
        <translation>[any]</translation>
    </message>
    <message>
        <source>Il titolo era eliminato</source>
        <translation>The title was deleted</translation>
    </message>
    <message>
        <source>Il titolo era prestato</source>
        <translation>The title was lent</translation>
    </message>
    <message>
        <source>And</source>
        <translation>And</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Or</translation>
    </message>
    <message>
        <source>&amp;Cerca ...</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Inserisci le chiavi di ricerca:</source>
        <translation>Search for:</translation>
    </message>
    <message>
        <source>Il titolo deve contenere: </source>
        <translation>Title contains: </translation>
    </message>
    <message>
        <source>[case insensitive]</source>
        <translation>[case insensitive]</translation>
    </message>
    <message>
        <source>Il marcatore contiene:</source>
        <translation>Marker contains:</translation>
    </message>
    <message>
        <source>La numerazione contiene:</source>
        <translation>Numbering contains:</translation>
    </message>
    <message>
        <source>Le note e i commenti contenevano:</source>
        <translation>Notes and comments contain:</translation>
    </message>
    <message>
        <source>Il tipo di titolo deve essere:</source>
        <translation>Type of title:</translation>
    </message>
    <message>
        <source>Criterio:</source>
        <translation>Match:</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Risultati trovati</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Aggiungi al promemoria ...</source>
        <translation>Lend...</translation>
    </message>
    <message>
        <source>Elimina ...</source>
        <translation>Delete...</translation>
    </message>
    <message>
        <source>Modifica ...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Copia numerazione ...</source>
        <translation>Copy Numbering</translation>
    </message>
    <message>
        <source>Copia marcatore ...</source>
        <translation>Copy Marker</translation>
    </message>
    <message>
        <source>Copia titolo</source>
        <translation>Copy Title</translation>
    </message>
    <message>
        <source>N. di risultati trovati: </source>
        <translation>Results found: </translation>
    </message>
    <message>
        <source>[ tasto destro sul titolo selezionato per eseguire le operazioni ]</source>
        <translation>[ right-click the selected title for more actions ]</translation>
    </message>
    <message>
        <source>Inserisci una chiave di ricerca valida.</source>
        <translation>Please enter something to search for.</translation>
    </message>
    <message>
        <source>Ricerca in corso ...</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>Ricerca terminata.</source>
        <translation>Search finished.</translation>
    </message>
    <message>
        <source>Non è stato trovato nessun titolo corrispondente a questo criterio.</source>
        <translation>No title matches these criteria.</translation>
    </message>
    <message>
        <source>Titolo selezionato: </source>
        <translation>Selected title: </translation>
    </message>
    <message>
        <source>Ripristina ...</source>
        <translation>Restore...</translation>
    </message>
</context>
<context>
    <name>TfrmSplash</name>
    <message>
        <source>Apertura programma...</source>
        <translation>Starting...</translation>
    </message>
</context>
<context>
    <name>TfrmStatistics</name>
    <message>
        <source>&amp;Tipi</source>
        <translation>&amp;Types</translation>
    </message>
    <message>
        <source>Titoli e supporti per tipo</source>
        <translation>Titles and discs by type</translation>
    </message>
    <message>
        <source>&amp;Inserimenti</source>
        <translation>&amp;Added</translation>
    </message>
    <message>
        <source>Titoli inseriti</source>
        <translation>Titles added</translation>
    </message>
    <message>
        <source>&amp;Voti</source>
        <translation>&amp;Ratings</translation>
    </message>
    <message>
        <source>Titoli per voto</source>
        <translation>Titles by rating</translation>
    </message>
    <message>
        <source>&amp;Prestiti</source>
        <translation>&amp;Loans</translation>
    </message>
    <message>
        <source>Prestiti</source>
        <translation>Loans</translation>
    </message>
    <message>
        <source>T&amp;otali</source>
        <translation>T&amp;otals</translation>
    </message>
    <message>
        <source>Totali e medie per tipo</source>
        <translation>Totals and averages by type</translation>
    </message>
    <message>
        <source>Statistiche</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Salva &amp;grafico ...</source>
        <translation>Sa&amp;ve Chart...</translation>
    </message>
    <message>
        <source>Salva t&amp;abella ...</source>
        <translation>Save Ta&amp;ble...</translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Grafico: %1</source>
        <translation>Chart: %1</translation>
    </message>
    <message>
        <source>Tabella: %1</source>
        <translation>Table: %1</translation>
    </message>
    <message>
        <source>Conta anche i titoli &amp;eliminati</source>
        <translation>Count &amp;deleted titles too</translation>
    </message>
    <message>
        <source>Titoli per anno</source>
        <translation>Titles per year</translation>
    </message>
    <message>
        <source>Titoli per mese di un anno</source>
        <translation>Titles per month of a year</translation>
    </message>
    <message>
        <source>&amp;Mostra:</source>
        <translation>&amp;Show:</translation>
    </message>
    <message>
        <source>An&amp;no:</source>
        <translation>Y&amp;ear:</translation>
    </message>
    <message>
        <source>Supporti a casa e in prestito</source>
        <translation>Discs at home and on loan</translation>
    </message>
    <message>
        <source>I dieci destinatari con più supporti in prestito</source>
        <translation>The ten recipients holding the most discs</translation>
    </message>
    <message>
        <source>I dieci titoli prestati più spesso</source>
        <translation>The ten titles lent most often</translation>
    </message>
    <message>
        <source>Mo&amp;stra:</source>
        <translation>S&amp;how:</translation>
    </message>
    <message>
        <source>N. cd/dvd totale:</source>
        <translation>Total CDs/DVDs:</translation>
    </message>
    <message>
        <source>N. titoli totale:</source>
        <translation>Total titles:</translation>
    </message>
    <message>
        <source>Media supporti/tipo:</source>
        <translation>Average discs/type:</translation>
    </message>
    <message>
        <source>Il catalogo non ha ancora titoli: quando ne aggiungerai, qui vedrai quanti sono per tipo.</source>
        <translation>The catalogue has no titles yet: once you add some, you&apos;ll see here how many there are of each type.</translation>
    </message>
    <message>
        <source>Nel %1 non è stato inserito nessun titolo.</source>
        <translation>No title was added in %1.</translation>
    </message>
    <message>
        <source>Il catalogo non ha ancora titoli: quando ne aggiungerai, qui vedrai quanti ne hai inseriti ogni anno.</source>
        <translation>The catalogue has no titles yet: once you add some, you&apos;ll see here how many you added each year.</translation>
    </message>
    <message>
        <source>Nessun titolo ha una data di inserimento: non c&apos;è nulla da contare per anno.</source>
        <translation>No title has a date added: there is nothing to count per year.</translation>
    </message>
    <message>
        <source>Il catalogo non ha ancora titoli: quando ne aggiungerai, qui vedrai come li hai votati.</source>
        <translation>The catalogue has no titles yet: once you add some, you&apos;ll see here how you rated them.</translation>
    </message>
    <message>
        <source>Nessun supporto è in prestito adesso.</source>
        <translation>No disc is on loan right now.</translation>
    </message>
    <message>
        <source>Nessun titolo è mai stato prestato.</source>
        <translation>No title has ever been lent.</translation>
    </message>
    <message>
        <source>Il catalogo non ha ancora supporti da contare.</source>
        <translation>The catalogue has no discs to count yet.</translation>
    </message>
    <message>
        <source>Il catalogo non ha ancora titoli: non ci sono medie da mostrare.</source>
        <translation>The catalogue has no titles yet: there are no averages to show.</translation>
    </message>
    <message>
        <source>Titoli inseriti per anno</source>
        <translation>Titles added per year</translation>
    </message>
    <message>
        <source>Titoli inseriti nel %1</source>
        <translation>Titles added in %1</translation>
    </message>
    <message>
        <source>Supporti per titolo, tipo per tipo</source>
        <translation>Discs per title, type by type</translation>
    </message>
    <message>
        <source>Le statistiche non si possono leggere: %1</source>
        <translation>The statistics cannot be read: %1</translation>
    </message>
    <message>
        <source>Non c&apos;è un grafico da salvare in questa pagina.</source>
        <translation>There is no chart to save on this page.</translation>
    </message>
    <message>
        <source>Salva grafico</source>
        <translation>Save Chart</translation>
    </message>
    <message>
        <source>Immagine PNG (*.png);;Disegno SVG (*.svg)</source>
        <translation>PNG image (*.png);;SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Salva tabella</source>
        <translation>Save Table</translation>
    </message>
    <message>
        <source>File CSV (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
</context>
<context>
    <name>TfrmStyle</name>
    <message>
        <source>Modifica stile</source>
        <translation>Edit Style</translation>
    </message>
    <message>
        <source>[niente]</source>
        <translation>[nothing]</translation>
    </message>
    <message>
        <source>Foglio di stile</source>
        <translation>Style sheet</translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>C&amp;hiudi</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>&amp;Recupera predefinito ...</source>
        <translation>&amp;Restore Default...</translation>
    </message>
    <message>
        <source>Modifica il file che verrà utilizzato per lo stile delle pagine:</source>
        <translation>Edit the style sheet used by the web pages:</translation>
    </message>
    <message>
        <source>File non trovato: %1</source>
        <translation>File not found: %1</translation>
    </message>
    <message>
        <source>Foglio di stile predefinito mancante (style.bak): %1</source>
        <translation>The default style sheet (style.bak) is missing: %1</translation>
    </message>
</context>
<context>
    <name>TfrmTypeManager</name>
    <message>
        <source>Gestione tipi...</source>
        <translation>Manage Types</translation>
    </message>
    <message>
        <source>Tipo di CD/DVD</source>
        <translation>CD/DVD type</translation>
    </message>
    <message>
        <source>Tipi di CD/DVD</source>
        <translation>CD/DVD types</translation>
    </message>
    <message>
        <source>&amp;Aggiungi</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Sostituisci</source>
        <translation>Re&amp;place</translation>
    </message>
    <message>
        <source>&amp;Elimina</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>S&amp;posta su</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>Sp&amp;osta giù</source>
        <translation>Move Do&amp;wn</translation>
    </message>
    <message>
        <source>Visualizza eliminati ...</source>
        <translation>Show Deleted...</translation>
    </message>
    <message>
        <source>N. tipi: </source>
        <translation>Types: </translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Ripristina</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>Visualizza presenti ...</source>
        <translation>Show Current...</translation>
    </message>
    <message>
        <source>Ripristina tipo di CD/DVD</source>
        <translation>Restore CD/DVD Type</translation>
    </message>
    <message>
        <source>Sei sicuro di voler ripristinare questo tipo di CD/DVD nel database?</source>
        <translation>Are you sure you want to restore this CD/DVD type?</translation>
    </message>
    <message>
        <source>Sei sicuro di voler eliminare questo tipo di CD/DVD dal database?</source>
        <translation>Are you sure you want to delete this CD/DVD type?</translation>
    </message>
    <message numerus="yes">
        <source>%n titoli presenti sono di questo tipo e lo conserveranno.</source>
        <translation>
            <numerusform>%n current title has this type and will keep it.</numerusform>
            <numerusform>%n current titles have this type and will keep it.</numerusform>
        </translation>
    </message>
    <message>
        <source>Elimina tipo di CD/DVD</source>
        <translation>Delete CD/DVD Type</translation>
    </message>
</context>
<context>
    <name>TitleField</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Q.</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Numerazione</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>Marcatore</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>Tipo di cd/dvd</source>
        <translation>CD/DVD type</translation>
    </message>
    <message>
        <source>Data inserimento</source>
        <translation>Date added</translation>
    </message>
    <message>
        <source>Voto</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Note e commenti</source>
        <translation>Notes and comments</translation>
    </message>
    <message>
        <source>Titolo cd/dvd</source>
        <translation>CD/DVD title</translation>
    </message>
    <message>
        <source>Eliminato</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Prestato a:</source>
        <translation>Lent to:</translation>
    </message>
    <message>
        <source>ID Titolo</source>
        <translation>Title ID</translation>
    </message>
    <message>
        <source>(sconosciuto)</source>
        <translation>(unknown)</translation>
    </message>
</context>
<context>
    <name>TitleImport</name>
    <message>
        <source>%1 campi invece di %2</source>
        <translation>%1 fields instead of %2</translation>
    </message>
    <message>
        <source>%1 campi, più delle %2 colonne del file</source>
        <translation>%1 fields, more than the file&apos;s %2 columns</translation>
    </message>
    <message>
        <source>titolo mancante</source>
        <translation>title missing</translation>
    </message>
    <message>
        <source>titolo</source>
        <translation>title</translation>
    </message>
    <message>
        <source>marcatore</source>
        <translation>marker</translation>
    </message>
    <message>
        <source>numerazione</source>
        <translation>numbering</translation>
    </message>
    <message>
        <source>%1 più lungo di %2 caratteri</source>
        <translation>%1 longer than %2 characters</translation>
    </message>
    <message>
        <source>tipo più lungo di %1 caratteri</source>
        <translation>type longer than %1 characters</translation>
    </message>
    <message>
        <source>quantità non numerica (&quot;%1&quot;)</source>
        <translation>quantity not a number (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>quantità negativa (&quot;%1&quot;)</source>
        <translation>negative quantity (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>quantità oltre %1 (&quot;%2&quot;)</source>
        <translation>quantity over %1 (&quot;%2&quot;)</translation>
    </message>
    <message>
        <source>voto non numerico (&quot;%1&quot;)</source>
        <translation>rating not a number (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>voto fuori dai limiti (&quot;%1&quot;)</source>
        <translation>rating out of range (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>data non riconosciuta (&quot;%1&quot;)</source>
        <translation>date not recognised (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; ha %2 colonne alla riga %3: se ne possono importare al massimo %4.</source>
        <translation>The file &quot;%1&quot; has %2 columns on line %3: at most %4 can be imported.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non contiene righe.</source>
        <translation>The file &quot;%1&quot; holds no rows.</translation>
    </message>
    <message>
        <source>intestazione ripetuta</source>
        <translation>heading repeated</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>riga %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
</context>
<context>
    <name>TypeList</name>
    <message>
        <source>Tipo già presente nel database.</source>
        <translation>This type is already in the catalogue.</translation>
    </message>
</context>
</TS>
