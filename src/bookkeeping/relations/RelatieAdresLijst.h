#pragma once
// The address list of a relation list as fixed-column text (Afdruk.txt): a title, the
// administration's company data, the time of printing, headings and one line per relation
// (number, search key, name, street, postcode, town).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace RelatieAdresLijst {

struct Bedrijf {
    QString naam, adres, postcode, plaats;
};

// Places text at a column (counted from 1) of the line being built; a line already past that
// column goes on at that column of a new line.
void ZetOpKolom(QString& tekst, int kolom, const QString& veld);

// The whole text, lines ended by CR LF. Each row: number, search key, name, street, postcode, town.
QString Tekst(const QString& titel, const Bedrijf& bedrijf, const QDateTime& tijdstip,
              const std::vector<QStringList>& rijen);

} // namespace RelatieAdresLijst
