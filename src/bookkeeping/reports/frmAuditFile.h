#pragma once
// The audit-file screen ("AuditFile"): "Aanmaken" writes AuditFile.xml into the program folder
// from the open administration (AuditFile::Schrijf), "Afsluiten" closes the screen. A failure
// (no administration open, a read that fails, a folder that cannot be written) is reported and
// keeps the old file.

#include "shell/Form.h"

class QLabel;
class QPushButton;

class frmAuditFile : public Form {
    Q_OBJECT
  public:
    frmAuditFile();
    QLabel* Label1() const { return label_; }
    QPushButton* Command1(int i) const { return knop_[i]; }
    void MaakAuditFile();

    static constexpr const char* Uitleg = "In dit Scherm kunt u de auditfile aanmaken";
    static constexpr const char* MeldingKlaar = "De auditfile is nu aangemaakt.";

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* label_ = nullptr;
    QPushButton* knop_[2] = {};
};
