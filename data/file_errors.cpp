#include "data/file_errors.h"

#include <cerrno>

QString FileCauseText(int systemError) {
    switch (systemError) {
        case EACCES:
            return QStringLiteral("permesso negato: controlla i permessi del file e della sua cartella");
        case EPERM:
            return QStringLiteral(
                "operazione non permessa: il file o la cartella è protetto dalle modifiche");
        case ENOENT:
            return QStringLiteral("il file o la cartella non esiste");
        case ENOTDIR:
            return QStringLiteral("una parte del percorso non è una cartella");
        case EISDIR:
            return QStringLiteral("al suo posto c'è una cartella");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("il disco è pieno: libera dello spazio e riprova");
        case EROFS:
            return QStringLiteral("il disco è di sola lettura");
        case ENAMETOOLONG:
            return QStringLiteral("il nome del file è troppo lungo");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("troppi file aperti: chiudi qualche programma e riprova");
        case EIO:
            return QStringLiteral("errore di lettura o scrittura sul disco");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("il file è in uso da un altro programma");
        case EEXIST:
            return QStringLiteral("esiste già un file con questo nome");
        case EXDEV:
            return QStringLiteral("non si può spostare su un altro disco");
        case ELOOP:
            return QStringLiteral("troppi collegamenti nel percorso");
        case 0:
            return QStringLiteral("errore sconosciuto del file system");
        default:
            return QStringLiteral("errore del file system (codice %1)").arg(systemError);
    }
}

QString FileCauseText(const std::error_code& error) {
    return FileCauseText(error.value());
}

QString FileCauseText(const QFileDevice& file, int systemError) {
    if (systemError != 0) return FileCauseText(systemError);
    switch (file.error()) {
        case QFileDevice::PermissionsError:
            return FileCauseText(EACCES);
        case QFileDevice::ReadError:
            return QStringLiteral("impossibile leggere il file");
        case QFileDevice::WriteError:
        case QFileDevice::ResizeError:
            return QStringLiteral("impossibile scrivere il file");
        case QFileDevice::ResourceError:
            return QStringLiteral("risorse del sistema esaurite: libera dello spazio e riprova");
        case QFileDevice::OpenError:
            return QStringLiteral("impossibile aprire il file");
        case QFileDevice::RenameError:
        case QFileDevice::CopyError:
            return QStringLiteral("impossibile spostare o copiare il file");
        case QFileDevice::RemoveError:
            return QStringLiteral("impossibile rimuovere il file");
        default:
            return FileCauseText(0);
    }
}

QString PictureFaultText(PictureFault fault) {
    switch (fault) {
        case PictureFault::UnsupportedFormat:
            return QStringLiteral("formato di immagine non supportato (solo JPEG, bitmap e icone)");
        case PictureFault::NotAPicture:
            return QStringLiteral("il file non è un'immagine del formato che il nome indica");
        case PictureFault::Truncated:
            return QStringLiteral("l'immagine è incompleta o danneggiata");
    }
    return QString();
}
