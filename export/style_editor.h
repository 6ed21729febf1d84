#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// A small editor of the web page's style sheet, style.css in the program's folder.
class TfrmStyle : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmStyle(QWidget* parent);

    QPlainTextEdit* mem;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* Button1;

    void FormCreate();
    void BitBtn1Click();
    void Button1Click();

  private:
    void LoadStyleSheet();
};

// Shows the style editor modally over parent.
void OpenStyleEditor(QWidget* parent);

QString StyleSheetFile();
QString DefaultStyleSheetFile();
