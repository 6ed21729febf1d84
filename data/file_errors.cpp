/*
 * Turns errno numbers, Qt file errors and picture faults into short Italian phrases that complete
 * a longer message. The errno switch is the centre: the error_code overload passes its value
 * there, and the QFileDevice overload looks at Qt's own error when the number is zero. The texts
 * share the translation context FileCause and are looked up at the time of the call, so they
 * follow the translators installed at that moment.
 */
#include "data/file_errors.h"

#include <QCoreApplication>
#include <cerrno>

QString FileCauseText(int systemError) {
    switch (systemError) {
        case EACCES:
            return QCoreApplication::translate(
                "FileCause", "permesso negato: controlla i permessi del file e della sua cartella");
        case EPERM:
            return QCoreApplication::translate(
                "FileCause", "operazione non permessa: il file o la cartella è protetto dalle modifiche");
        case ENOENT:
            return QCoreApplication::translate("FileCause", "il file o la cartella non esiste");
        case ENOTDIR:
            return QCoreApplication::translate("FileCause", "una parte del percorso non è una cartella");
        case EISDIR:
            return QCoreApplication::translate("FileCause", "al suo posto c'è una cartella");
        // A used-up quota reads as a full disk, since freeing space is the remedy for both.
        case ENOSPC:
        case EDQUOT:
            return QCoreApplication::translate("FileCause",
                                               "il disco è pieno: libera dello spazio e riprova");
        case EROFS:
            return QCoreApplication::translate("FileCause", "il disco è di sola lettura");
        case ENAMETOOLONG:
            return QCoreApplication::translate("FileCause", "il nome del file è troppo lungo");
        case EMFILE:
        case ENFILE:
            return QCoreApplication::translate("FileCause",
                                               "troppi file aperti: chiudi qualche programma e riprova");
        case EIO:
            return QCoreApplication::translate("FileCause", "errore di lettura o scrittura sul disco");
        case EBUSY:
        case ETXTBSY:
            return QCoreApplication::translate("FileCause", "il file è in uso da un altro programma");
        case EEXIST:
            return QCoreApplication::translate("FileCause", "esiste già un file con questo nome");
        case EXDEV:
            return QCoreApplication::translate("FileCause", "non si può spostare su un altro disco");
        case ELOOP:
            return QCoreApplication::translate("FileCause", "troppi collegamenti nel percorso");
        // Zero means that no system number was recorded. The QFileDevice overload also comes here
        // on purpose, for Qt errors it has no words for.
        case 0:
            return QCoreApplication::translate("FileCause", "errore sconosciuto del file system");
        default:
            // The number goes in after translation, so a translated text must keep %1. An unlisted
            // 9999 ends in "(codice 9999)".
            return QCoreApplication::translate("FileCause", "errore del file system (codice %1)")
                .arg(systemError);
    }
}

// The category of the error is not looked at, so the value has to be an errno number for the text
// to fit.
QString FileCauseText(const std::error_code& error) {
    return FileCauseText(error.value());
}

QString FileCauseText(const QFileDevice& file, int systemError) {
    // A system number wins because it names a narrower cause than Qt's error kinds: ENOSPC says
    // the disk is full, where WriteError only says that writing failed.
    if (systemError != 0) return FileCauseText(systemError);
    switch (file.error()) {
        case QFileDevice::PermissionsError:
            // Borrows the errno text, so a refused permission reads the same whichever way it was
            // reported.
            return FileCauseText(EACCES);
        case QFileDevice::ReadError:
            return QCoreApplication::translate("FileCause", "impossibile leggere il file");
        case QFileDevice::WriteError:
        case QFileDevice::ResizeError:
            return QCoreApplication::translate("FileCause", "impossibile scrivere il file");
        case QFileDevice::ResourceError:
            return QCoreApplication::translate("FileCause",
                                               "risorse del sistema esaurite: libera dello spazio e riprova");
        case QFileDevice::OpenError:
            return QCoreApplication::translate("FileCause", "impossibile aprire il file");
        case QFileDevice::RenameError:
        case QFileDevice::CopyError:
            return QCoreApplication::translate("FileCause", "impossibile spostare o copiare il file");
        case QFileDevice::RemoveError:
            return QCoreApplication::translate("FileCause", "impossibile rimuovere il file");
        // NoError lands here too, so a call without any recorded cause still gives a text.
        default:
            return FileCauseText(0);
    }
}

// The switch has no default, which lets a compiler that checks enum switches point out a fault
// added without a text.
QString PictureFaultText(PictureFault fault) {
    switch (fault) {
        case PictureFault::UnsupportedFormat:
            return QCoreApplication::translate(
                "FileCause", "formato di immagine non supportato (solo JPEG, bitmap e icone)");
        case PictureFault::NotAPicture:
            return QCoreApplication::translate("FileCause",
                                               "il file non è un'immagine del formato che il nome indica");
        case PictureFault::Truncated:
            return QCoreApplication::translate("FileCause", "l'immagine è incompleta o danneggiata");
    }
    // Reached only by a value outside the enumerators.
    return QString();
}
