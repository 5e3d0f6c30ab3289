#pragma once
// What the telebanking tests share: the bookkeeping main window with an administration open
// (bank journal BANK on contra account 1020, debtors' collective account 1300, creditors' 1600),
// the journal given a bank account and format, statement files written into the bank's folder,
// and reads of the imported lines.

#include "support/SchermZicht.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/journals/DagboekTestHelpers.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "bookkeeping/telebanking/TelebankImport.h"
#include "bookkeeping/telebanking/frmTeleBanking.h"
#include "platform/Cursor.h"
#include "platform/MessageService.h"

#include <QSqlRecord>

#include <QFile>
#include <QRegularExpression>

// The change of the account's balance in cents that the ":61:" lines of an MT940 text make (money
// received "C" raises it), read as the bank writes them; for the closing balance of a fixture.
inline qint64 Mt940Mutaties(const QByteArray& tekst) {
    static const QRegularExpression regel(QStringLiteral("^:61:[0-9]{6}(?:[0-9]{4})?([CD])[A-Z]?([0-9]+),([0-9]{0,2})"),
                                          QRegularExpression::MultilineOption);
    qint64 som = 0;
    for (auto it = regel.globalMatch(QString::fromLatin1(tekst)); it.hasNext();) {
        const auto m = it.next();
        const qint64 centen = m.captured(2).toLongLong() * 100 + m.captured(3).leftJustified(2, '0').toLongLong();
        som += m.captured(1) == "C" ? centen : -centen;
    }
    return som;
}
// A balance line ("62F", ...) of `centen` as the bank writes it: mark, date, currency, amount.
inline QByteArray Mt940Saldo(const char* tag, const char* jjmmdd, qint64 centen) {
    return QByteArray(":") + tag + ":" + (centen < 0 ? "D" : "C") + jjmmdd + "EUR" +
           platform::Bedrag::Centen(std::abs(centen)).Tekst().toLatin1() + "\r\n";
}

class TelebankTest : public DagboekTest {
  protected:
    void SetUp() override {
        DagboekTest::SetUp();
        // The screens open in fixed frames at their design size: a main window as large as a
        // laptop's holds them.
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        // the real screen, not the journal tests' stand-in
        MenuRoute::RegistreerScherm<frmTeleBanking>(QString(SchermNaam::frmTeleBanking));
        platform::MessageService::SetScripted(true);
    }
    void TearDown() override {
        Telebank::StapHaak = nullptr;
        DagboekTest::TearDown();
    }
    // Gives journal BANK a bank account and format.
    void BankDagboek(const QString& formaat, const QString& rekening) {
        ASSERT_TRUE(db().Exec("UPDATE TABELC SET BANK_REKEN = ?, BANKFORMAT = ?, Datum = '2024-01-01', "
                              "Bank_Pad = '' WHERE BOEK = 'BANK'",
                              {rekening, formaat}));
    }
    QString BankMap(const QString& bank) const { return QDir(ProgramDir()).filePath("telebank/" + bank); }
    // A statement file in the bank's folder.
    QString Bestand(const QString& bank, const QString& naam, const QByteArray& inhoud) const {
        QDir().mkpath(BankMap(bank));
        const QString pad = QDir(BankMap(bank)).filePath(naam);
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhoud);
        return pad;
    }
    // The imported lines of journal BANK in line order: "regel reken soort relat faktuur datum bedrag tegen
    // oms".
    QStringList Regels() {
        QStringList uit;
        platform::Cursor c(
            db(),
            "SELECT Regel, Reken, SubAdmin, Relat, Faktuur, Datum, Bedrag, Tegen_REKE, Omschrijv, "
            "Art_Nummer, DB_Soort FROM TABELB WHERE S = 'BANK' ORDER BY Regel",
            {}, AdminSchema::Tabel("TABELB"));
        while (c.Next())
            uit << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
                       .arg(c.Int(0))
                       .arg(c.Int(1))
                       .arg(c.Text(2))
                       .arg(c.Int(3))
                       .arg(c.Int(4))
                       .arg(c.Date(5).toString("yyyy-MM-dd"))
                       .arg(c.Amount(6).Tekst())
                       .arg(c.Int(7))
                       .arg(c.Text(8))
                       .arg(c.Int(9))
                       .arg(c.Text(10));
        return uit;
    }
    // Every table the import may write, as text, to compare before and after.
    QString Stand() {
        QString uit;
        for (const char* q : {"SELECT * FROM TABELB ORDER BY Regel, S", "SELECT * FROM TABELR ORDER BY reken",
                              "SELECT * FROM TABELC ORDER BY boek"}) {
            auto r = db().Query(q);
            while (r && r->next())
                for (int i = 0; i < r->record().count(); ++i)
                    uit += r->value(i).toString() + '|';
            uit += '\n';
        }
        return uit;
    }
    qint64 Totaal(qint64 rekening) {
        return db().Scalar("SELECT bedrag FROM TABELR WHERE reken = ?", {rekening}).toLongLong();
    }
    Telebank::Opdracht Opdracht(Telebank::Bank bank, Telebank::Formaat formaat, const QString& bestand,
                                const QString& rekening, QDate vanaf = QDate(2000, 1, 1)) {
        Telebank::Opdracht o;
        o.bank = bank;
        o.formaat = formaat;
        o.bestand = bestand;
        o.code = "BANK";
        o.tegen = 1020;
        o.bankRekening = rekening;
        o.vanaf = vanaf;
        o.rekeningNaam = "TEST";
        o.periodeVan = QDate(2024, 1, 1);
        o.periodeTot = QDate(2024, 12, 31);
        return o;
    }
};
