#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

#include "about/update_check.h"
#include "data/site_settings.h"

class HotLabel;
class HotLink;
class QFrame;
class QLabel;
class QPushButton;

// The window that names the program and its makers, opens the help and bug pages, asks for a
// contribution and looks up whether a newer version exists.
class TfrmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmAbout(QWidget* parent);
    ~TfrmAbout() override;

    int FVersionMajor = 0;
    int FVersionMinor = 0;
    // The limit on one look-up of the update information.
    int FUpdateTimeLimitMs = UpdateCheck::kTimeLimitMs;

    HotLabel* Image1;
    QLabel* Label1;
    QPushButton* SpeedButton1;
    QLabel* Label2;
    HotLink* JvHotLink4;
    QLabel* Label11;
    HotLink* link1;
    QLabel* Label3;
    HotLink* link2;
    QLabel* Label5;
    HotLink* JvHotLink3;
    QLabel* Label4;
    HotLink* JvHotLink1;
    QLabel* Label6;
    HotLink* link4;
    QLabel* Label7;
    HotLink* JvHotLink2;
    QLabel* Label10;
    QPushButton* Button2;
    QLabel* lstat;
    QPushButton* Button4;
    QFrame* Panel1;
    HotLabel* lblhow;
    QLabel* lblc;
    HotLabel* Label8;
    HotLabel* Label9;
    QPushButton* Button3;
    QPushButton* Button1;

    void FormCreate();
    void Image1Click();
    void SpeedButton1Click();
    void Button4Click();
    void Button2Click();
    void Label8MouseMove();
    void Label9MouseMove();
    void lblhowMouseMove();
    void Button3Click();
    void Button1Click();

    // Whether a look-up of the update information is under way.
    bool Checking() const { return FCheck->Running(); }

  private:
    QWidget* CreateCredits();
    QWidget* CreateUpdateRow();
    QFrame* CreateContributionPanel();
    void ShowUpdateAnswer(const std::optional<UpdateAnswer>& answer);
    // Opens a page shipped beside the program, or names the missing file in the error box.
    void OpenShippedPage(const QString& name);

    MakerDetails FMaker;
    // A member, so it goes before the controls that the base class deletes: a look-up abandoned
    // by the closing window reports to nobody.
    std::unique_ptr<UpdateCheck> FCheck;
};

// The mail link with which a contribution is confirmed to the given address.
QString PaymentConfirmationMail(const QString& address);
