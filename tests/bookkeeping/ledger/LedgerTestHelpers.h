#pragma once
// What the ledger tests share: an administration at the current layout, opened as the
// bookkeeping product's main window would, with a small chart of accounts, and keys typed where
// the keyboard is.

#include "bookkeeping/vat/BTWSchermTestHelpers.h"

#include <QFile>
#include <QRegularExpression>

namespace LedgerTest {

// One account row in its stored form (amounts in cents).
struct Rekening {
    qint64 reken;
    QString naam;
    QString soort = "A";
    qint64 groep = 10;
    QString subadmin = {};
    qint64 bedrag = 0;
    qint64 bedragv = 0;
};

inline bool Voeg(platform::Database& db, const Rekening& r) {
    return db.Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, subadmin, bedrag, bedragv) "
                   "VALUES (?,?,?,?,?,?,?)",
                   {r.reken, r.naam, r.soort, r.groep, r.subadmin.isEmpty() ? QVariant() : QVariant(r.subadmin),
                    r.bedrag, r.bedragv});
}

// A work file of the program folder as its bytes, with the moment of printing replaced by
// placeholders of the same width (the columns stay where they are).
inline QByteArray Werkbestand(const QString& map, const QString& naam) {
    QFile f(map + "/" + naam);
    if (!f.open(QIODevice::ReadOnly)) return "<geen bestand>";
    QString t = QString::fromUtf8(f.readAll());
    t.replace(QDate::currentDate().toString("dd-MM-yyyy"), "DD-MM-JJJJ");
    t.replace(QRegularExpression(R"(\d\d:\d\d:\d\d)"), "UU:MM:SS");
    return t.toUtf8();
}

// Compares with the golden file of that name; a missing golden file is written beside it as
// "<naam>.nieuw" for review and the comparison fails.
inline ::testing::AssertionResult IsGolden(const QString& naam, const QByteArray& inhoud) {
    const QString pad = QStringLiteral(LEDGER_GOLDEN_DIR "/") + naam;
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        QFile n(pad + ".nieuw");
        if (n.open(QIODevice::WriteOnly)) n.write(inhoud);
        return ::testing::AssertionFailure() << "no golden file " << pad.toStdString();
    }
    const QByteArray goud = f.readAll();
    if (goud == inhoud) return ::testing::AssertionSuccess();
    QFile n(pad + ".nieuw");
    if (n.open(QIODevice::WriteOnly)) n.write(inhoud);
    return ::testing::AssertionFailure() << naam.toStdString() << " differs; see " << pad.toStdString() << ".nieuw";
}

} // namespace LedgerTest

// The main window with an administration whose chart is emptied first, so each test states its
// own accounts and groups.
class LedgerSchermTest : public BTWSchermTest {
  protected:
    void SetUp() override {
        BTWSchermTest::SetUp();
        ASSERT_TRUE(db().Exec("DELETE FROM TABELR"));
        ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
    }
    void Rek(const LedgerTest::Rekening& r) { ASSERT_TRUE(LedgerTest::Voeg(db(), r)); }
    void Groep(const QString& soort, qint64 nr, const QString& naam) {
        ASSERT_TRUE(db().Exec("INSERT INTO TABELG (reken_soor, groep_num, groep_naam) VALUES (?,?,?)", {soort, nr, naam}));
    }
    int Aantal(const QString& sql, const QVariantList& p = {}) { return db().Scalar(sql, p).toInt(); }
};
