#pragma once
// The splash screen of a product: its name and version, a hint to start the help and a box for
// not showing the screen again (stored as a setting when the close button is pressed). Any key
// that gives a character, or a click on the frame, closes it without storing anything.
// frmSplashKEL and frmSplashDUVA are its two products' screens.

#include "shell/Form.h"
#include "shell/Product.h"

class QCheckBox;
class QFrame;
class QIcon;
class QLabel;
class QPixmap;
class QPushButton;

class SplashScherm : public Form {
    Q_OBJECT
  public:
    QFrame* Frame1 = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblPlatform = nullptr;
    QLabel* lblWarning[2] = {nullptr, nullptr};
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;

    // "Versie " and the version digits with one decimal and a point ("43" gives "Versie 4.3").
    static QString VersieTekst(const QString& programmaVersie);
    // The product's logo as the screen shows it (1815 x 2385 twips).
    static QPixmap Logo(const QString& product);
    // The product's icon, which its main window and the title bars of its screens carry: the logo.
    static QIcon Icoon(Product product);
    // Starts drawing that icon on a thread of its own, for the start's first Icoon to take: its
    // fonts and pixels cost the start's own thread nothing. Call on the GUI thread.
    static void TekenIcoonVooruit(Product product);
    // Waits until that drawing has ended (the icon stays for Icoon). A start that ends before its
    // main window took the icon calls it before the application object goes: the drawing reads
    // the application's fonts.
    static void WachtOpIcoon();

    void Command1_Click();

  protected:
    SplashScherm(const QString& naam, const QString& product, int letterGrootte, const QString& instelling);
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QString product_;
    int letterGrootte_;
    QString instelling_;
};

class frmSplashKEL : public SplashScherm {
    Q_OBJECT
  public:
    frmSplashKEL();
};

class frmSplashDUVA : public SplashScherm {
    Q_OBJECT
  public:
    frmSplashDUVA();
};
