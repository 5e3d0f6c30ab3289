#include "common/mail/MailMap.h"

#include "platform/ProgramFolder.h"

namespace MailMap {

namespace {

// Positions (0-based) of the first `aantal` underscores; empty when the name holds fewer.
std::vector<qsizetype> lage(const QString& naam, int aantal) {
    std::vector<qsizetype> p;
    qsizetype vanaf = 0;
    while (int(p.size()) < aantal) {
        const qsizetype i = naam.indexOf(QLatin1Char('_'), vanaf);
        if (i < 0) return {};
        p.push_back(i);
        vanaf = i + 1;
    }
    return p;
}

QString tussen(const QString& naam, qsizetype van, qsizetype tot) {
    return naam.mid(van + 1, tot - van - 1).trimmed();
}

} // namespace

QString Pad() {
    return platform::ProgramFolder::File(QStringLiteral("mail-map"));
}

bool IsDocument(const QString& naam) {
    return naam.contains(QLatin1String("pdf"), Qt::CaseInsensitive) ||
           naam.contains(QLatin1String("jpg"), Qt::CaseInsensitive);
}

Resultaat Verdeel(const QStringList& namen,
                  const std::function<std::optional<Monteur>(const QString& afkorting)>& zoekMonteur) {
    Resultaat r;
    for (const QString& naam : namen) {
        if (!IsDocument(naam)) continue;
        // The parts are cut from the name without commas; the underscores are found in that
        // same text, so a comma can never shift a cut.
        QString kaal = naam;
        kaal.remove(QLatin1Char(','));
        if (naam.size() == 18) {
            const auto u = lage(kaal, 2);
            if (u.empty()) continue;
            const QString afkorting = tussen(kaal, u[0], u[1]);
            if (const auto m = zoekMonteur(afkorting)) {
                r.routeLijsten.push_back({kaal.left(u[0]), m->Kort, m->Naam, m->Telefoon,
                                          QString::number(r.routeLijsten.size() + 1)});
            } else {
                r.onbekendeAfkortingen << naam.mid(11, 2);
            }
            continue;
        }
        const auto p = lage(kaal, 4);
        if (p.empty()) continue;
        r.rapporten.push_back({kaal.left(p[0]), tussen(kaal, p[0], p[1]), tussen(kaal, p[1], p[2]),
                               tussen(kaal, p[2], p[3]), QString::number(r.rapporten.size() + 1)});
    }
    return r;
}

} // namespace MailMap
