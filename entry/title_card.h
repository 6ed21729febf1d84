#pragma once

#include <QDialog>
#include <optional>

#include "data/titles.h"
#include "ui/cover_image.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class SharedState;

// The card on which one title is edited, with its notes and cover picture.
class TfrmScheda : public QDialog {
    Q_OBJECT
  public:
    TfrmScheda(SharedState& state, QWidget* parent);

    void LoadTitle(const QStringList& types, const ChosenTitle& title);

    // The title shown; its id is the row found when the card was filled, 0 when none was.
    ChosenTitle FTitle;
    QString FDataFolder;

    QLabel* lid;
    QSpinBox* jnum;
    QComboBox* cboAdd;
    QLineEdit* txtTitle;
    QLabel* dateti;
    QCheckBox* cbel;
    QDoubleSpinBox* jvot;
    QLineEdit* txtmarc;
    QLineEdit* txtnumer;
    QPlainTextEdit* mem;
    QLabel* lbchar;
    QLabel* image;
    QLabel* Label11;
    QLineEdit* txtimmagine;
    QCheckBox* cbadatta;
    QPushButton* rimcop;
    QToolButton* SpeedButton2;
    QPushButton* Button2;
    QToolButton* SpeedButton1;
    QPushButton* Button1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* cmdLookup;

    void memChange();
    void SpeedButton1Click();
    void Button2Click();
    void rimcopClick();
    void cbadattaClick();
    void SpeedButton2Click();
    void BitBtn1Click();
    void Button1Click();
    void cmdLookupClick();

    void reject() override;

  private:
    void ShowPicture(const CoverPicture& picture, const QString& path);
    QString NotesForStorage() const;
    int NotesLength(const QString& text) const;

    SharedState& FState;
    // The picture shown; none when there is none or the stored cover cannot be shown.
    std::optional<CoverPicture> FPicture;
    // The user chose or removed a picture: until then the stored cover is left as it is.
    bool FPictureChanged = false;
    // The extension a changed picture is stored under.
    QString FPictureExtension;
    QString FLastNotes;
};
