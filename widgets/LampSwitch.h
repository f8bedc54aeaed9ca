#pragma once

#include <QColor>
#include <QWidget>

namespace widgets {

// A round lamp switch. Radio lamps form groups by parent widget and group number.
class LampSwitch : public QWidget {
    Q_OBJECT

public:
    enum TAktivFarbe { AfRot, AfGruen, AfGelb, AfBlau };
    Q_ENUM(TAktivFarbe)
    enum TBoolFunktion { BfNormal, BfRadio };
    Q_ENUM(TBoolFunktion)

    static constexpr int kDefaultSize = 17;

    explicit LampSwitch(QWidget* parent = nullptr);

    bool status() const { return status_; }
    void setStatus(bool status);
    TAktivFarbe aktivFarbe() const { return aktivFarbe_; }
    void setAktivFarbe(TAktivFarbe farbe);
    // Kept between 1 and a quarter of the control's width.
    int leuchtGroesse() const { return leuchtGroesse_; }
    void setLeuchtGroesse(int radius);
    int gruppenId() const { return gruppenId_; }
    void setGruppenId(int id);
    TBoolFunktion funktion() const { return funktion_; }
    void setFunktion(TBoolFunktion funktion);

    // What a mouse press does: toggle, or switch on and turn the rest of the radio group off.
    void press();

    static QColor litColor(TAktivFarbe farbe);
    QSize sizeHint() const override { return {kDefaultSize, kDefaultSize}; }

signals:
    void geandert(bool status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int lampRadius() const;

    bool status_ = false;
    TAktivFarbe aktivFarbe_ = AfRot;
    int leuchtGroesse_ = 4;
    int gruppenId_ = 0;
    TBoolFunktion funktion_ = BfNormal;
};

} // namespace widgets
