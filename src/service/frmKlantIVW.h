#pragma once
// The customer card: enters a new customer (with a proposed number), changes or deletes the
// customer the home screen shows. 27 boxes in the order of the home screen's customer card; the
// number, bank, giro and VAT boxes are masked; the billing form is picked from a list and taken
// whole (its box holds what a billing form holds; a longer form of an older file is cut as a
// typed text is, with the notice of a full box). The action button acts on its second press. A save or a delete is one transaction: the home
// screen, DubbeleRecords.txt and the notes file follow only a commit.

#include "service/KaartScherm.h"

#include <optional>

class frmKlantIVW : public KaartScherm {
    Q_OBJECT
  public:
    frmKlantIVW();

    static constexpr int Nummer = 0, Naam = 1, Telefoon2 = 8, Facturatie = 9, ContactPersoon = 10, Bank = 19,
                         Giro = 20, Btw = 23, Branche = 24, AantalMachines = 25, OpMerkingen = 26;

    // The next number after the highest stored one: the tail plus one, carried into the head
    // (10.999 gives 11.000); nullopt when none is left below 99.999 (the one-off card's number).
    static std::optional<QString> VolgendNummer(const QString& hoogste);
    // True when a customer row has the number; locks or unlocks the card (with the message).
    bool BestaatKlantNummer(const QString& nummer);

    static constexpr const char* EenmaligNummer = "99.999";

  protected:
    QString Masker(int veld) const override;
    int NaEnter(int veld) override;
    int NaOmlaag(int veld) override;
    int NaOmhoog(int veld) override;
    bool Voorwaarde() override;
    void Actie() override;
    void VeldKrijgtFocus(int veld) override;
    void VeldVerlaten(int veld) override;
    bool LijstToets(int KeyCode) override;
    void VeldToetsOp(int veld, int KeyCode) override;
    bool EscSluitVeld() const override { return true; }
    QString HelpOnderwerp() const override;
    void Form_Load() override;

  private:
    void Bewaar();
    void Verwijder();
    void ZetVergrendeld(bool dicht);
    void OpenFactuurLijst();
    QString oudeTekst_; // a box's text when it got the focus (the copy boxes 16-18 and 6 may hold)
};
