#pragma once
// The info-text editor of one relation: the relation's note (a text file <letter><number>.txt in
// the administration's folder) in a full-size text box, saved whole with "&Opslaan". It keeps
// the relation it was opened for, so a later change of the edit screen's number field cannot
// send the text to another relation's file.
//
// Relations:
// - Info texts: `frmInfoTekstScherm` is given its relation (`ZetRelatie`) when it opens and keeps it;
//   it reads the whole file and writes it back whole with `QSaveFile` (one closing CR LF, so an
//   unchanged note stays byte for byte the same).

#include "bookkeeping/relations/RelatieSoort.h"
#include "shell/Form.h"

class QPlainTextEdit;
class QPushButton;

class frmInfoTekstScherm : public Form {
    Q_OBJECT
  public:
    frmInfoTekstScherm();

    void ZetRelatie(RelatieSoort soort, qint64 nummer);
    RelatieSoort Soort() const { return soort_; }
    qint64 Nummer() const { return nummer_; }

    QPlainTextEdit* Text1() const { return tekst_; }
    QPushButton* Command1(int i) const { return knoppen_[i]; }

    // Writes the text whole (lines ended by CR LF, one CR LF at the end); false when it could not.
    static bool Schrijf(const QString& pad, const QString& tekst);
    // The whole text of a note, its line ends as "\n" and without the one closing line end.
    static QString Lees(const QString& pad);
    // Saves the box into the relation's file; false (and a message) when that failed.
    bool Opslaan();

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Help(bool knop);
    RelatieSoort soort_ = RelatieSoort::Debiteur;
    qint64 nummer_ = 0;
    QPlainTextEdit* tekst_ = nullptr;
    QPushButton* knoppen_[2] = {};
};
