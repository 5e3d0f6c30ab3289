#pragma once
// The version checker of both products: asks the maker's web server for the newest version,
// says whether a revision, minor or major update is there, and downloads, checks and installs
// the new program file, after which the program starts again in its place.
//
// The server is the installation's (Installatie::UpdateServer), over HTTPS only. A download is
// installed only when its length equals the announced Content-Length, its SHA-256 equals the one
// of the version file and that file carries the maker's valid signature (UpdateControle). The
// old program is kept as "<name>.backup" beside it. The dates of the last check and download
// are kept in "vbDownloader.ini" in the program folder.

#include "shell/Form.h"
#include "shell/UpdateControle.h"

#include <QFile>
#include <QStringList>
#include <functional>

class HttpRequester;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class frmDownLoad : public Form {
    Q_OBJECT
  public:
    frmDownLoad();

    // --- what the screen shows --------------------------------------------------------------
    QLabel* lblMessaage = nullptr; // "U gebruikt ... met Versienummer: 4.3.0"
    QLabel* Label2 = nullptr;      // help and error text, red
    QLabel* Label3 = nullptr;      // the hint of the two dates (kept hidden)
    QLabel* lblRevisionVersion = nullptr;
    QLabel* lblMinorVersion = nullptr;
    QLabel* lblMajorVersion = nullptr;
    QLabel* Label4 = nullptr; // " is beschikbaar !!!"
    QLabel* lblReadRevisionFeatures = nullptr;
    QLabel* lblReadMinorFeatures = nullptr;
    QLabel* lblReadMajorFeatures = nullptr;
    QLabel* lblDownLoadRevision = nullptr;
    QLabel* lblDownLoadMinor = nullptr;
    QLabel* lblDownLoadMajor = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblDownLoadProgress = nullptr;
    QLabel* Label1 = nullptr; // "Downloading..."
    QLabel* Image1 = nullptr; // the bar picture that grows while a download runs
    QLabel* ImageKop = nullptr;
    QLabel* ImageLogo = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCheck = nullptr;
    QPushButton* cmdAfbreken = nullptr;
    QPushButton* cmdAfsluiten = nullptr;
    QTimer* Timer1 = nullptr;

    // --- what it works with (tests set them) -----------------------------------------------------
    // The running program's version.
    UpdateControle::Versie EigenVersie;
    // The program file that an update replaces; "" for the running executable.
    QString ProgrammaBestand;
    // Starts the new program with its arguments; true when it started. The running program
    // ends after it.
    std::function<bool(const QString& programma, const QStringList& argumenten)> Starter;
    // Ends the running program after the new one started.
    std::function<void()> ProgrammaEinde;

    // --- state ------------------------------------------------------------------------------
    bool RevisieGevonden() const { return revisie_; }
    bool MinorGevonden() const { return minor_; }
    bool MajorGevonden() const { return major_; }
    bool DownloadLoopt() const;
    QString Staat() const { return staat_; }
    // The INI file of the dates.
    static QString IniBestand();

    // --- the screen's events ----------------------------------------------------------------
    void cmdHelp_Click();
    void cmdCheck_Click();
    void cmdDownLoad_Click();
    void cmdAfbreken_Click();
    void cmdAfsluiten_Click();
    void LeesDetails();

  signals:
    // The version check has its answer (a find, the up-to-date text or a refusal).
    void CheckKlaar();
    // A download ended: installed (and the restart started) or not.
    void DownloadKlaar(bool geinstalleerd);

  protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void ZetStaat(const QString& staat);
    void versieAntwoord();
    void downloadStart(int status);
    void downloadData(const QByteArray& stuk);
    void downloadKlaar();
    void downloadFout(int nummer, const QString& beschrijving);
    void installeer();
    void stopDownload();
    void foutMelding(const QString& stap, const QString& nummer, const QString& beschrijving);
    void schrijfDatum(const QString& sleutel);
    void zetGevonden(QLabel* label);
    QString serverAdres(const QString& pad) const;

    // Per product.
    QString programma_, serverVersie_, serverProgramma_, versieRegel_, gevondenTekst_, helpTekst_;

    bool revisie_ = false, minor_ = false, major_ = false;
    bool bezig_ = false; // the download's response has started and data come in
    qint64 ontvangen_ = 0;
    qint64 verwacht_ = 0;
    QFile werkbestand_;
    int beginHoogte_ = 0;
    QString staat_;
    UpdateControle::VersieBestand gevonden_;
    HttpRequester* versieVerzoek_ = nullptr;
    HttpRequester* download_ = nullptr;
};
