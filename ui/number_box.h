#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

// Number boxes that take "," and "." alike as the decimal mark and never a thousands separator,
// whatever the language: "7.5" is seven and a half, never seventy-five. The keypad's decimal key
// types the language's own mark.

// A decimal number, shown with the language's mark and no grouping.
class DecimalBox : public QDoubleSpinBox {
    Q_OBJECT
  public:
    explicit DecimalBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    void fixup(QString& text) const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A whole number. A fraction typed into it is rounded to the nearest whole number (halves to the
// even one, as the catalogue rounds) when the box is left, so what it shows is what is stored.
class WholeNumberBox : public QSpinBox {
    Q_OBJECT
  public:
    explicit WholeNumberBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
    void fixup(QString& text) const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
