#pragma once

#include <QDialog>
#include <optional>

#include "entry/cover_picture.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TfrmMain;

// The card on which one title is edited, with its notes and cover picture.
class TfrmScheda : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmScheda(TfrmMain* main, QWidget* parent = nullptr);

    void LoadTitle(const QStringList& types, const QString& title);

    QString FTitle;
    QString FDataFolder;
    QString FSettingsKey;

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

    void memChange();
    void SpeedButton1Click();
    void Button2Click();
    void rimcopClick();
    void cbadattaClick();
    void SpeedButton2Click();
    void BitBtn1Click();
    void Button1Click();

    void reject() override;

  private:
    void ShowPicture(const CoverPicture& picture, const QString& path);
    QString NotesForStorage() const;
    int NotesLength(const QString& text) const;

    TfrmMain* FMain;
    std::optional<CoverPicture> FPicture;
    QString FLastNotes;
};

// Opens the card on a title, over parent (the main window when null), with the main window's
// types; true when the list should be reloaded.
bool OpenTitleCard(TfrmMain* main, const QString& title, QWidget* parent = nullptr);
