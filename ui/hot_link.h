#pragma once

#include <QLabel>
#include <QString>

// A label that answers the pointer, with a hand cursor: it tells when the pointer comes over it
// or moves on it, and when it is clicked. Given the focus, it tells the same on focus, and Enter
// or Space click it, so that the keyboard reaches what the pointer does.
class HotLabel : public QLabel {
    Q_OBJECT
  public:
    explicit HotLabel(const QString& text, QWidget* parent = nullptr);

  Q_SIGNALS:
    void Hovered();
    void Clicked();

  protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// A link: in the link colour, underlined and in another colour while the pointer is over it or it
// has the focus. Clicking it opens its address with OpenDocument.
class HotLink : public HotLabel {
    Q_OBJECT
  public:
    HotLink(const QString& text, const QString& address, QWidget* parent = nullptr);

    QString Address() const { return FAddress; }
    // Whether it shows the look of a link under the pointer.
    bool Hot() const { return FHot; }

  protected:
    bool event(QEvent* event) override;

  private:
    void SetHot(bool hot);

    QString FAddress;
    bool FHot = false;
};

// The text a link shows for an address: without its scheme and trailing delimiter.
QString LinkText(const QString& address);
