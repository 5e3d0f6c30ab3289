#pragma once
// The backup and restore screen. Opened by "Backup DataBase" (menu code "menuknop1241") it lists
// the open administration and "&Backup DB" archives it into its own folder; opened by "Restore
// DataBase" ("menuknop1242") it lists that folder's archives (backups and year-end archives) and
// "&Restore DB" puts the chosen one back. The action button acts on the second press on the same
// row (the first one asks); "&Mailen" hands the archive made or chosen to the mail screen by its
// real file name. The work itself is AdminBackup's.

#include "common/grid/LijstScherm.h"

#include <QString>
#include <QStringList>

class QFileSystemModel;
class QLabel;
class QTreeView;

class frmBackupenRestoreNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Naam, Kolom1, Kolom2, Kolom3, Kolom4, Kolom5, ID, AantalKolommen };
    enum KnopIndex { Afsluiten = 0, Actie = 1, Mailen = 2, Verwijderen = 3 };

    static constexpr const char* MeldingBackupVraag =
        "De backup wordt gemaakt als u op Enter of nogmaals op de knop backup DB drukt.";
    static constexpr const char* MeldingRestoreVraag =
        "De backup wordt teruggezet als u op Enter of nogmaals op de knop restore DB drukt.";
    static constexpr const char* MeldingGemaakt = "De backup van de administratie is gemaakt";
    static constexpr const char* MeldingNietGemaakt = "De backup van de administratie is NIET gemaakt";
    static constexpr const char* MeldingTeruggezet = "De backup van de administratie is teruggezet";
    static constexpr const char* MeldingNietTeruggezet = "De backup van de administratie is NIET teruggezet";
    static constexpr const char* MeldingGeenBackup =
        "U kunt geen backup terugzetten, omdat die niet aanwezig is.";
    static constexpr const char* MeldingVerwijderd = "De geselecteerde backup is verwijderd.";
    static constexpr const char* MeldingNietsTeMailen =
        "Er zijn nog geen administraties die u kunt mailen of restoren.";

    frmBackupenRestoreNew();

    std::span<const LijstKolom> Kolommen() const override;

    QLabel* Label2 = nullptr; // the folder line
    // The backup folder (backup mode only; it starts on the database folder): Enter takes the
    // chosen folder; the archives go into its administration's folder, under "Database" when
    // the chosen path holds none.
    QTreeView* Dir1 = nullptr;
    QFileSystemModel* Dir1Model = nullptr;
    QString BackupMap() const;

    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click(int Index) override;

    // True in restore mode (fixed at load by the menu code).
    bool HerstelModus() const { return herstel_; }
    // The folder whose archives the screen writes and lists.
    QString ArchiefMap() const;
    // The archive file of a list row in restore mode ("" for none).
    QString ArchiefVanRij(int rij) const;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Dir1Open(const QString& map);
    void ToonMapRegel();
    QString dir1Pad_;
    bool dir1Open_ = false; // the folder view has the keyboard and stands open
    void VulLijst();
    void Actie_Druk();
    void MaakBackup();
    void ZetTerug();
    // The archive of the chosen row removed (the button stays hidden: no key or click reaches it).
    void VerwijderBackup();
    void Mail();

    bool herstel_ = false;
    int gewapendeRij_ = -1;  // the row the first press of the action button asked about
    QStringList archieven_;  // restore mode: the archive file of each data row
    QString gemaaktArchief_; // backup mode: the archive made in this screen
};
