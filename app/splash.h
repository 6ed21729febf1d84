#pragma once

#include <QWidget>

class QLabel;

// The borderless window shown while the program starts, with its progress text.
class TfrmSplash : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmSplash(QWidget* owner = nullptr);

    QLabel* img;
    QLabel* Label1;
    QLabel* lbl;

    // Shows a progress text at once.
    void SetText(const QString& text);
};

// The splash picture, drawn by the program itself: 300 by 200 pixels.
QPixmap SplashPicture();
