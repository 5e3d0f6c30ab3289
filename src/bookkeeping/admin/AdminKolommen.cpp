/*
 * Mends the structure of an existing administration file in two separate ways, each within one
 * transaction. ControleerKolommen walks a fixed list of tables, adds the columns that only the
 * layout has and reports the tables it skipped. ControleerTabelNamen works only while TABELA is
 * absent and leaves the renaming itself to AdminUpgrade::HernoemTabellen. Neither converts stored
 * values.
 */
#include "bookkeeping/admin/AdminKolommen.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "platform/Schema.h"

namespace AdminKolommen {

Resultaat ControleerKolommen(platform::Database& db) {
    Resultaat r;
    platform::Transaction tx(db);
    if (!tx.Ok()) {
        r.fout = db.LastError();
        return r;
    }
    for (const char* naam : {"TABELA", "TABELB", "TABELC", "TABELD", "TABELI", "TABELS", "TABELE", "TABELF",
                             "TABELG", "TABELH", "TABELJ", "TABELR", "TABELW"}) {
        if (!db.HasTable(naam)) {
            r.ontbrekendeTabellen << naam;
            continue;
        }
        // Tabel gives nullptr for an unknown name, so each name in the list above must exist in
        // the layout.
        const platform::Table& t = *AdminSchema::Tabel(naam);
        // The file's columns are read once per table, not once for every column of the layout.
        const QStringList bestaand = db.Columns(naam);
        for (const auto& c : t.columns) {
            if (bestaand.contains(c.name, Qt::CaseInsensitive)) continue;
            if (!db.Exec("ALTER TABLE " + AdminSchema::Id(naam) + " ADD COLUMN " +
                         platform::Schema::ColumnDefinition(c))) {
                r.fout = db.LastError();
                // Nothing was committed, so the result must not list columns the file does not
                // have.
                r.toegevoegd.clear();
                return r;
            }
            r.toegevoegd << QString(naam) + "." + c.name;
        }
    }
    r.gelukt = tx.Commit();
    if (!r.gelukt) {
        r.fout = db.LastError();
        r.toegevoegd.clear();
    }
    return r;
}

bool ControleerTabelNamen(platform::Database& db, const QString& naam) {
    if (db.HasTable("TABELA")) return true;
    platform::Transaction tx(db);
    if (!tx.Ok() || !AdminUpgrade::HernoemTabellen(db, naam)) return false;
    // Without a TABELA after the renaming this loop has no columns and writes no version. An
    // INTEGER column gets 100, which LeesVersie reads as 1; a REAL column gets plain 1.
    for (const auto& [kolom, type] : AdminSchema::KolomTypen(db, "TABELA"))
        if (kolom.compare("versienum", Qt::CaseInsensitive) == 0 &&
            !db.Exec("UPDATE TABELA SET versienum=? WHERE rowid=(SELECT min(rowid) FROM TABELA)",
                     {AdminSchema::IsOpslagVorm(type) ? 100 : 1}))
            return false;
    // HernoemTabellen skips a table whose TABEL name is already taken; such leftovers are dropped
    // here.
    for (const QChar letter : QStringLiteral("HWLNO")) {
        const QString oud = naam + letter;
        if (db.HasTable(oud) && !db.Exec("DROP TABLE " + AdminSchema::Id(oud))) return false;
    }
    return tx.Commit();
}

} // namespace AdminKolommen
