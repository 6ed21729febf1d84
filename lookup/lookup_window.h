#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QList>
#include <functional>

#include "lookup/disc_id.h"
#include "lookup/music_service.h"
#include "lookup/openers.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The look-up of a CD's data in the online music database: by the disc in the drive, its
// barcode, or artist and title. Nothing leaves the machine until a look-up button is pressed.
class TfrmCercaInRete : public QDialog {
    Q_OBJECT
  public:
    using DiscReader = std::function<DiscReading()>;

    TfrmCercaInRete(bool offerCover, QWidget* parent, DiscReader reader = ReadDiscInDrive,
                    int timeLimitMs = MusicService::kTimeLimitMs);
    ~TfrmCercaInRete() override;

    QPushButton* cmdReadDisc;
    QLineEdit* txtDiscId;
    QPushButton* cmdDiscId;
    QLineEdit* txtBarcode;
    QPushButton* cmdBarcode;
    QLineEdit* txtArtist;
    QLineEdit* txtAlbum;
    QPushButton* cmdSearch;
    QTableWidget* lstReleases;
    QCheckBox* cbCover;
    QLabel* lblStatus;
    QPushButton* cmdUse;
    QPushButton* cmdClose;

    // The choice made by "&Usa"; set when the window is accepted.
    std::optional<LookupChoice> FChoice;

    void cmdReadDiscClick();
    void cmdDiscIdClick();
    void cmdBarcodeClick();
    void cmdSearchClick();
    void cmdUseClick();

    bool Busy() const;

  private:
    void ShowAnswer(const LookupAnswer& answer);
    void SetStatus(const QString& text);
    void UpdateButtons();

    MusicService FService;
    DiscReader FReader;
    QFutureWatcher<DiscReading> FDiscWatcher;
    // Set from the read's start until its result is taken, which comes after the future ends.
    bool FReadingDisc = false;
    QList<MusicRelease> FReleases;
};
