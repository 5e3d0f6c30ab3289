#!/usr/bin/env python3
"""Runs every benchmark of bench/ and prints one markdown table: each product figure beside its
floor measured in the same run, the floor's plan, the ratio and the goal.

    bench/tabel.py BUILD_BENCH_DIR [--snel] [--alleen EXE[,EXE]] [--json DIR [--lees]]

--json keeps each executable's results in DIR; with --lees nothing runs and the table is printed
from the results an earlier run kept there.

Each executable runs once with its product benchmarks and floors together, as repetitions in a
random order (--benchmark_enable_random_interleaving), so a figure and its floor see the same load;
the table gives the medians of the repetitions (wall time). The floor's plan is the label the
benchmark gives it: "SCAN" when the floor reads the line table in one pass (tests/support/
Vloeren.h, held by VloerPlanTest), another plan as EXPLAIN QUERY PLAN gives it, "-" where the floor
is no read of the line table. --snel takes one repetition of each, for a check of the script.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# Per executable: the filter and the repetitions. Sizes that add nothing to the table (the
# middle sizes of a growth series) are left out to keep the whole run within about 20 minutes.
UITVOERING = {
    "rapporten_bench": ("BM_EenPassSaldi|BM_SaldiLaden|BM_PeriodeCijfers|BM_BalansLaden|"
                        "BM_EenPassWandeling/(200000|1000000)|BM_AuditFile/(200000|1000000)", 3),
    "grootboek_bench": ("/200000/", 3),
    "beginbalans_bench": ("", 3),
    "totalen_bench": ("", 3),
    "btw_bench": ("/200000", 3),
    "dagboeken_bench": ("/200000", 3),
    "boekingen_bench": ("", 3),
    "mutatieoverzicht_bench": ("", 3),
    "grootboekmutaties_bench": ("BM_MutatieOverzicht|BM_MutatieCsv|BM_EenPassMutaties|BM_KaleQuery", 3),
    "artikelen_bench": ("", 3),
    "posten_bench": ("", 3),
    "telebank_bench": ("", 3),
    "facturen_bench": ("", 3),
    "balans_bench": ("", 3),
    "relaties_bench": ("", 3),
    "klanten_bench": ("", 3),
    "planweken_bench": ("", 3),
    "routelijst_bench": ("", 3),
    "agenda_bench": ("", 3),
    "bezoek_bench": ("", 3),
    "service_bench": ("", 3),
    "kiezen_bench": ("BM_Toets|BM_LijstKaal", 3),
    "grid_bench": ("BM_FlexGridVullen|BM_QTableWidgetVullen|BM_TypeAheadEersteToets(NaVullen)?(/|$)|"
                   "BM_TypeAheadVolgendeToets(/|$)|BM_KopKlik|BM_DeselectGeselecteerd", 3),
    "preview_bench": ("BM_EerstePagina|BM_Opmaak/3000|BM_PreviewGeheugen|BM_TabsVullen/(1000|10000)/", 3),
    "upgrade_bench": ("", 1),
    "woordenboek_bench": ("", 1),
    "mail_bench": ("", 3),
}

# One row per product figure: executable, product benchmark, floor benchmark (None: an absolute
# goal only), what it measures, size, goal ("2x" against the floor, "100 ms" absolute, or both,
# "2x, 50 ms"), and the counter to compare instead of the time ("piek_MiB": peak memory).
R = []


def rij(exe, product, vloer, wat, omvang, doel, teller=None):
    R.append((exe, product, vloer, wat, omvang, doel, teller))


rij("rapporten_bench", "BM_SaldiLaden", "BM_EenPassSaldi", "trial balance: computed and read", "200,000 lines", "2x")
rij("rapporten_bench", "BM_BalansLaden", "BM_PeriodeCijfers", "balance sheet: computation, TABELK, statement",
    "200,000 lines", "1.5x")
rij("rapporten_bench", "BM_AuditFile/200000", "BM_EenPassWandeling/200000", "audit file written and checked",
    "200,000 lines", "4x")
rij("rapporten_bench", "BM_AuditFile/1000000", "BM_EenPassWandeling/1000000", "audit file written and checked",
    "1,000,000 lines", "4x")
# Peak memory above what the process held before the run; flat in the lines: the file of 1,000,000
# lines beside the file of 200,000.
rij("rapporten_bench", "BM_AuditFile/1000000", "BM_AuditFile/200000",
    "audit file: peak memory, beside its own at 200,000 lines", "1,000,000 lines", "1.5x", "piek_MiB")
rij("grootboek_bench", "BM_BerekenPeriodeCijfers/200000/0", "BM_EenPassSaldi/200000/0",
    "ledger totals run (dates in order)", "200,000 lines", "2x")
rij("grootboek_bench", "BM_BerekenPeriodeCijfers/200000/1", "BM_EenPassSaldi/200000/1",
    "ledger totals run (dates shuffled)", "200,000 lines", "2x")
# The check's floor reads every line, not only the period's: a cash, bank or opening journal's
# balance and the total booked on a contra account take lines of any date, and the check compares
# each line's journal code, kind, contra account, relation kind, relation and invoice number besides
# its amounts (bench/EenPass.h: EenPassControle); the trial balance's floor reads less than that.
rij("grootboek_bench", "BM_ControleerRekeningen/200000/0", "BM_EenPassControle/200000/0",
    "account and invoice check", "200,000 lines", "2x")
# The opening balance's floor: the source read once through SQLite's API, summed in hash tables and
# the groups written into the line table with its indexes dropped and made again afterwards, as the
# build writes an empty line table (bench/EenPass.h: EenPassBeginbalans); the same groups written
# through the ten indexes line by line, and SQLite's GROUP BY (which sorts every line), stand beside
# it for comparison only.
rij("beginbalans_bench", "BM_Beginbalans/200000/real_time", "BM_EenPassBeginbalansMetSchrijven",
    "opening balance of a new administration", "200,000 lines", "1.5x")
rij("beginbalans_bench", "BM_Beginbalans/200000/real_time", "BM_EenPassBeginbalansDoorIndexen",
    "the same against the groups written through the indexes (no floor)", "200,000 lines", "")
rij("beginbalans_bench", "BM_Beginbalans/200000/real_time", "BM_EenPassBeginbalans",
    "the same against the one-pass reads alone", "200,000 lines", "")
rij("beginbalans_bench", "BM_Beginbalans/200000/real_time", "BM_KaleGroupByMetSchrijven",
    "the same against grouped queries written (sorted by SQLite; no floor)", "200,000 lines", "")
rij("beginbalans_bench", "BM_Beginbalans/200000/real_time", "BM_KaleGroupBy",
    "the same against the grouped queries alone (no floor)", "200,000 lines", "")
# The time a source line (microseconds), flat in the number of lines: 1,000,000 beside 200,000.
rij("beginbalans_bench", "BM_Beginbalans/1000000/real_time", "BM_Beginbalans/200000/real_time",
    "opening balance: time a line, beside its own at 200,000 lines", "1,000,000 lines", "1.25x", "us_per_regel")
rij("beginbalans_bench", "BM_Backup", "BM_KaalVacuumZip", "backup with its check", "200,000 lines", "2x")
# The account totals' floor: one pass through SQLite's API summed in a hash table
# (Vloer::TotalenEenPass); the GROUP BY beside it sorts every line and is no floor.
rij("totalen_bench", "BM_TotalenCursor", "BM_TotalenEenPass", "account totals through the cursor",
    "200,000 lines", "1.5x")
rij("totalen_bench", "BM_TotalenCursor", "BM_TotalenGroupByEenPass",
    "account totals through the cursor, beside a GROUP BY in one pass (no floor)", "200,000 lines", "")
rij("btw_bench", "BM_Grootboek/200000", "BM_EenPass/200000", "VAT return, ledger based (half year)",
    "200,000 lines", "2x")
rij("btw_bench", "BM_Factuur/200000", "BM_EenPass/200000", "VAT return, invoice based (half year)",
    "200,000 lines", "2x")
# The journal list's floor reads the journals and counts every line once per journal code in a hash
# table (Vloer::DagboekTelling); the spreadsheet pass's reads the journal's lines once
# (Vloer::DagboekSelectie), writes the same text from the column bytes and puts the rows in line
# order where the read did not (BM_EenPassTekst; the same read without the text is
# BM_EenPassSelectie). The grouped count and the read through the cursor with SQLite's sort stand
# beside them for comparison only.
rij("dagboeken_bench", "BM_LijstLaden/200000", "BM_EenPassTelling/200000", "journal list load", "200,000 lines",
    "2x")
rij("dagboeken_bench", "BM_LijstLaden/200000", "BM_KaleTelling/200000",
    "journal list load beside a grouped count (no floor)", "200,000 lines", "")
rij("dagboeken_bench", "BM_ExcelPass/200000", "BM_EenPassTekst/200000", "journal spreadsheet pass",
    "200,000 lines", "2x")
rij("dagboeken_bench", "BM_ExcelPass/200000", "BM_EenPassSelectie/200000",
    "journal spreadsheet pass beside its lines read alone, no text (no floor)", "200,000 lines", "")
rij("dagboeken_bench", "BM_ExcelPass/200000", "BM_KaleSelectie/200000",
    "journal spreadsheet pass beside a sorted read through the cursor (no floor)", "200,000 lines", "")
rij("boekingen_bench", "BM_OpslaanAanHetEind", "BM_KaalAanHetEind", "booking line saved at the end",
    "200,000 lines", "20 ms")
rij("boekingen_bench", "BM_OpslaanInHetMidden", "BM_KaalInHetMidden", "booking line saved in the middle",
    "200,000 lines", "1.5x")
rij("boekingen_bench", "BM_MutatieZoeken", "BM_KaalMutatieZoeken", "mutation search, period walked",
    "200,000 lines", "")
rij("boekingen_bench", "BM_MutatieZoekenBlok/0", None, "mutation search, one key, first block",
    "200,000 lines", "50 ms")
rij("mutatieoverzicht_bench", "BM_OverzichtRekening/1", "BM_KaalOverzichtRekening",
    "account overview, all lines", "100,000 of 200,000 lines", "2x")
rij("mutatieoverzicht_bench", "BM_OverzichtRekening/0", "BM_KaalOverzichtRekening",
    "account overview, open items", "100,000 of 200,000 lines", "2x")
# The search's floors test the match in C++ on each line's own columns, read through SQLite's API
# (the first screen: the date index walked until 40 match; the totals: one pass, Vloer::ZoekTotalen);
# the bare statements that make each line's amount as text in SQL stand beside them with no goal.
rij("mutatieoverzicht_bench", "BM_ZoekSleutelEersteScherm/0", "BM_EenPassZoekEersteScherm",
    "search key, first screen", "200,000 lines", "2x, 50 ms")
rij("mutatieoverzicht_bench", "BM_ZoekSleutelEersteScherm/0", "BM_KaalZoekEersteScherm",
    "search key, first screen, beside the match made in SQL (no floor)", "200,000 lines", "")
rij("mutatieoverzicht_bench", "BM_ZoekSleutelTotalen", "BM_EenPassZoekTotalen", "search key, totals of all matches",
    "200,000 lines", "2x")
rij("mutatieoverzicht_bench", "BM_ZoekSleutelTotalen", "BM_KaalZoekTotalen",
    "search key, totals, beside the match made in SQL (no floor)", "200,000 lines", "")
# The spreadsheet file beside its floor, the least work for the same file (bench/
# grootboekmutaties_bench.cpp: BM_EenPassMutaties, one pass, a sort in memory, the same rows written
# and synced), on charts of 100, 150 and 1,000 accounts and with 100 of 1,000 listed. The three files
# and the text files alone have no floor of that kind; BM_KaleQuery (three joins, a union and a full
# sort) stands beside them for comparison only.
rij("grootboekmutaties_bench", "BM_MutatieOverzicht/2", "BM_EenPassMutaties/100/0",
    "mutation overview per account, the spreadsheet file alone (\"&Excel\"), chart of 100", "200,000 lines", "2x")
rij("grootboekmutaties_bench", "BM_MutatieCsv/150/0", "BM_EenPassMutaties/150/0",
    "mutation overview, the spreadsheet file, every account of a chart of 150", "200,000 lines", "2x")
rij("grootboekmutaties_bench", "BM_MutatieCsv/1000/0", "BM_EenPassMutaties/1000/0",
    "mutation overview, the spreadsheet file, every account of a chart of 1,000", "200,000 lines", "2x")
rij("grootboekmutaties_bench", "BM_MutatieCsv/1000/100", "BM_EenPassMutaties/1000/100",
    "mutation overview, the spreadsheet file, 100 of 1,000 accounts listed", "200,000 lines", "2x")
rij("grootboekmutaties_bench", "BM_MutatieOverzicht/1", "BM_KaleQuery",
    "mutation overview per account, its three files written (beside a bare query, no floor)", "200,000 lines", "")
rij("grootboekmutaties_bench", "BM_MutatieOverzicht/3", "BM_KaleQuery",
    "mutation overview per account, the text and word-processor files alone (\"&Word\"; beside a bare query, no floor)",
    "200,000 lines", "")
rij("grootboekmutaties_bench", "BM_MutatieOverzicht/1", "BM_MutatieOverzicht/0",
    "mutation overview: peak memory written as made, beside each text made whole first", "200,000 lines",
    "1x", "piek_MiB")
# The revenue lists beside their floors, the least work for the same rows (bench/artikelen_bench.cpp:
# EenPass, the period's lines read once with no join, names from hash tables read once, sums per key
# in a hash table, only the groups sorted; it stops with an error when its rows are not the list's).
# The grouped statements they were measured against before (a join and a sort of every line) stand
# beside them with no goal.
for code in range(80, 89):
    rij("artikelen_bench", f"BM_Lijst{code}", f"BM_Lijst{code}EenPass", f"revenue list {code}", "200,000 lines",
        "1.5x" if code in (84, 85, 88) else "2x")
    rij("artikelen_bench", f"BM_Lijst{code}", f"BM_Lijst{code}Kaal",
        f"revenue list {code} beside a joined, grouped query (no floor)", "200,000 lines", "")
rij("artikelen_bench", "BM_ArtikelZoekToets", "BM_ArtikelZoekToetsKaal", "article search key", "5,000 articles",
    "2x")
rij("artikelen_bench", "BM_GroepOpslaan", "BM_GroepOpslaanKaal", "article group save (20,000 lines)",
    "200,000 lines", "2x")
rij("posten_bench", "BM_ZijLijstAlleDebiteuren", "BM_EenPassZijLijst", "open items of every debtor",
    "200,000 lines", "2x")
rij("posten_bench", "BM_ZijLijstAlleDebiteuren", "BM_ZijLijstKaal",
    "open items of every debtor beside a sorted query (no floor)", "200,000 lines", "")
# The item lists' floors read the lines that make the items once with no join, sum them per invoice
# in a hash table and sort only the items (bench/posten_bench.cpp: BM_EenPass*; the print's floor
# also writes the same report); the joined, sorted queries beside them are no floor.
rij("posten_bench", "BM_AlleRelatiesAfdruk", "BM_EenPassAlleRelatiesAfdruk", "all-relations print",
    "200,000 lines", "2x")
rij("posten_bench", "BM_AlleRelatiesAfdruk", "BM_AlleRelatiesAfdrukKaal",
    "all-relations print beside a sorted query (no floor)", "200,000 lines", "")
rij("posten_bench", "BM_AllePosten", "BM_EenPassAllePosten", "item list of all debtors", "200,000 lines", "2x")
rij("posten_bench", "BM_AllePosten", "BM_AllePostenKaal",
    "item list of all debtors beside a joined, sorted query (no floor)", "200,000 lines", "")
rij("posten_bench", "BM_Aanmaanlijst", "BM_EenPassAanmaanlijst", "dunning list", "200,000 lines", "2x")
rij("posten_bench", "BM_Aanmaanlijst", "BM_AanmaanlijstKaal",
    "dunning list beside a joined, sorted query (no floor)", "200,000 lines", "")
# The imports' floors store what the import stores (checked line by line, with the descriptions
# kept and the touched accounts' totals) and raise those totals by what the new lines add; the
# floors that sum the accounts' lines again stand beside them with no goal.
rij("telebank_bench", "BM_ImportCsv", "BM_KaalCsv", "bank CSV import, 10,000 lines", "200,000 lines", "2x")
rij("telebank_bench", "BM_ImportMt940", "BM_KaalMt940", "MT940 import, 10,000 transactions", "200,000 lines",
    "2x")
rij("telebank_bench", "BM_ImportCsv", "BM_KaalCsvOpnieuw",
    "bank CSV import beside a floor that sums the accounts again (no floor)", "200,000 lines", "")
rij("telebank_bench", "BM_ImportMt940", "BM_KaalMt940Opnieuw",
    "MT940 import beside a floor that sums the accounts again (no floor)", "200,000 lines", "")
rij("facturen_bench", "BM_FactuurRegelAanHetEind", "BM_KaalFactuurRegelAanHetEind",
    "invoice line saved at the end", "200,000 lines", "1.5x, 50 ms")
rij("facturen_bench", "BM_FactuurRegelTussenvoegen", "BM_KaleVerschuiving", "invoice line inserted in the middle",
    "200,000 lines", "1.5x")
rij("facturen_bench", "BM_FactuurLijst", "BM_KaalFactuurLijst", "invoice list opened", "200,000 lines", "1.5x")
rij("balans_bench", "BM_SchermNieuwAanHetEind", "BM_KaalNieuwAanHetEind", "booking screen: new line at the end",
    "200,000 lines", "2x")
rij("balans_bench", "BM_SchermTussenvoegen", "BM_KaalTussenvoegen", "booking screen: line inserted",
    "200,000 lines", "2x")
rij("balans_bench", "BM_SchermWijzigen", "BM_KaalWijzigen", "booking screen: line changed", "200,000 lines", "2x")
rij("relaties_bench", "BM_LijstVullen", "BM_LijstVullenKaal", "relation list fill", "5,000 relations", "2x")
rij("relaties_bench", "BM_ZoekEenLetter", "BM_ZoekEenLetterKaal", "relation search, one letter",
    "5,000 relations", "2x")
rij("relaties_bench", "BM_ZoekDrieLetters", "BM_ZoekDrieLettersKaal", "relation search, three letters",
    "5,000 relations", "2x")
rij("klanten_bench", "BM_LijstOpenen", "BM_LijstOpenenKaal", "customer list opened", "20,000 customers", "2x")
rij("klanten_bench", "BM_FilterToets", "BM_FilterToetsKaal", "customer list filter key", "20,000 customers", "2x")
rij("planweken_bench", "BM_FilterToets", "BM_FilterToetsKaal", "plan-week overview filter key",
    "20,000 customers", "2x")
rij("planweken_bench", "BM_PeriodeOK", "BM_PeriodeOKKaal", "planning period OK", "20,000 customers", "2x")
rij("planweken_bench", "BM_PlanWeekOK", "BM_PlanWeekOKKaal", "plan-week OK with its roll", "2,000 machines", "2x")
rij("routelijst_bench", "BM_RouteStap", "BM_RouteStapKaal", "route-list step", "2,000 routes", "3x, 100 ms")
rij("agenda_bench", "BM_AgendaOpenen", "BM_AgendaOpenenKaal", "agenda list opened", "20,000 lines", "3x, 100 ms")
rij("bezoek_bench", "BM_BezoekAfronden", "BM_BezoekKaal", "service visit completed", "200,000 visits",
    "3x, 100 ms")
for naam in ("Planweek", "MachineNaam", "MachineNrs1", "MachineNrs2"):
    rij("service_bench", f"BM_Controle{naam}", None, f"customer check {naam}", "20,000 customers", "")
rij("service_bench", "BM_Overzicht/PostCode", "BM_Kaal/PostCode", "customer overview by postcode",
    "20,000 customers", "2x")
rij("service_bench", "BM_Overzicht/Verkoper", "BM_Kaal/Verkoper", "customer overview by salesman",
    "20,000 customers", "2x")
rij("service_bench", "BM_TypeInGebruik/Veel", "BM_TypeInGebruikKaal/Veel", "machine type in use",
    "40,000 machines", "2x")
rij("kiezen_bench", "BM_ToetsAlleAdministraties", "BM_LijstKaal", "chooser key listing all",
    "2,000 administrations", "100 ms")
rij("kiezen_bench", "BM_ToetsEnkeleAdministraties", "BM_LijstKaal", "chooser key listing a few",
    "2,000 administrations", "100 ms")
rij("grid_bench", "BM_FlexGridVullen", "BM_QTableWidgetVullen", "grid fill", "50,000 rows", "1x")
rij("grid_bench", "BM_TypeAheadEersteToets", None, "type-ahead, first key", "200,000 rows", "50 ms")
rij("grid_bench", "BM_TypeAheadEersteToetsNaVullen", None, "type-ahead, first key after a fill", "200,000 rows",
    "50 ms")
rij("grid_bench", "BM_TypeAheadVolgendeToets", None, "type-ahead, later key", "200,000 rows", "50 ms")
rij("grid_bench", "BM_KopKlikNieuweGetalKolom", None, "header click, number column", "200,000 rows", "200 ms")
rij("grid_bench", "BM_KopKlikNieuweTekstKolom", None, "header click, text column", "200,000 rows", "200 ms")
rij("grid_bench", "BM_DeselectGeselecteerd", None, "unmark every marked row", "50,000 rows", "50 ms")
rij("preview_bench", "BM_EerstePaginaGetoond/1000", "BM_EerstePaginaKaal", "preview, first page shown",
    "1,000 pages", "200 ms")
rij("preview_bench", "BM_EerstePaginaGetoond/3000", "BM_EerstePaginaKaal", "preview, first page shown",
    "3,000 pages", "200 ms")
# The preview's own peak memory above the report's text (which the report screen holds): what it
# grows by a page from 1,000 pages to 10,141 (the tabs, see below), beside the peak at 1,000 pages.
rij("preview_bench", "BM_PreviewGeheugen/10000", "BM_PreviewGeheugen/1000",
    "preview: peak memory beside the report's text: its growth a page, beside the peak at 1,000 pages",
    "10,141 pages", "1 KiB a page", "piek_MiB per pagina")
# What the process keeps while the report is shown, its text counted (a long report is read from a
# temporary file): the allocator's bytes out, exact where the resident figure moves by a few MiB from
# run to run. It is not flat: where each page begins is kept (the tab strip holds nothing a page).
# The row gives that cost a page, the growth from 1,000 pages to 10,141 over the pages added, beside
# what is kept at 1,000 pages; the goal bounds it (16 KB a page before the pages were drawn when shown).
rij("preview_bench", "BM_PreviewGeheugen/10000", "BM_PreviewGeheugen/1000",
    "preview: memory kept while shown, the report's text counted: its cost a page, beside what 1,000 pages keep",
    "10,141 pages", "1 KiB a page", "heap_KiB per pagina")
# The page tabs of a shown report filled after its first page: the time a page (microseconds), flat
# in the pages: 10,141 pages beside 1,000.
rij("preview_bench", "BM_TabsVullen/10000", "BM_TabsVullen/1000",
    "preview: page tabs filled, time a page, beside its own at 1,000 pages", "10,141 pages", "1.25x",
    "us_per_pagina")
rij("upgrade_bench", "BM_UpgradeOudeAdministratie", "BM_EenPassScript", "upgrade of an old administration",
    "200,000 lines", "1.5x")
rij("woordenboek_bench", "PaginaPass/20000", "PaginaPass/2000", "dictionary pages (per entry: 10x the lines)",
    "20,000 entries", "")
rij("mail_bench", "BM_MailBoekLaden", "BM_MailMapVerdelen", "mail book opened", "10,000 files", "")


def draai(pad, filter_, herhaal, uit):
    args = [pad, f"--benchmark_out={uit}", "--benchmark_out_format=json",
            f"--benchmark_repetitions={herhaal}"]
    if herhaal > 1:
        args += ["--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"]
    if filter_:
        args.append(f"--benchmark_filter={filter_}")
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    begin = time.time()
    r = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    duur = time.time() - begin
    if r.returncode != 0:
        # (a crash on the way out leaves the figures written before it usable)
        sys.stderr.write(f"{os.path.basename(pad)}: exit {r.returncode}\n{r.stderr[-2000:]}\n")
    return lees_json(uit), duur


def lees_json(uit):
    if not os.path.exists(uit):
        return {}
    try:
        with open(uit) as f:
            data = json.load(f)
    except ValueError:  # cut off by a crash
        return {}
    uitkomst = {}
    for b in data.get("benchmarks", []):
        naam = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            uitkomst[naam] = {"fout": b.get("error_message", "fout")}
            continue
        schaal = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        uitkomst[naam] = {"ms": b["real_time"] * schaal, "cpu": b["cpu_time"] * schaal,
                          "label": b.get("label", ""), **{k: v for k, v in b.items() if isinstance(v, float)}}
    return uitkomst


def zoek(uitkomst, naam):
    if naam in uitkomst:
        return uitkomst[naam]
    # BENCHMARK(...)->Arg(n)->Name("x") runs as "x/n"; a capture as "f/naam"
    kandidaten = [k for k in uitkomst if k.startswith(naam + "/")]
    return uitkomst[kandidaten[0]] if len(kandidaten) == 1 else None


def getal(v, teller):
    if teller and teller.endswith(" per pagina"):
        return f"{v:.2f} KiB a page"
    if teller and teller.endswith("_KiB"):
        return f"{v / 1024:,.1f} MiB"
    if teller == "us_per_regel":
        return f"{v:.2f} µs a line"
    if teller == "us_per_pagina":
        return f"{v:.3g} µs a page"
    if teller:
        return f"{v:,.1f} MiB"
    if v >= 100:
        return f"{v:,.0f} ms"
    if v >= 1:
        return f"{v:.1f} ms"
    return f"{v:.3f} ms"


def oordeel(doel, ratio, ms):
    if not doel:
        return ""
    uit = []
    for deel in [d.strip() for d in doel.split(",")]:
        if deel.endswith("x"):
            if ratio is None:
                uit.append("?")
            else:
                uit.append("yes" if ratio <= float(deel[:-1]) else "no")
        elif deel.endswith("ms"):
            uit.append("yes" if ms is not None and ms <= float(deel[:-2]) else "no")
        elif deel.endswith("KiB a page"):
            uit.append("yes" if ms is not None and ms <= float(deel.split()[0]) else "no")
    return "yes" if all(u == "yes" for u in uit) else ("no" if "no" in uit else "?")


def kernen_tekst():
    """The cores the run may use: pinned (taskset, BENCH_KERNEN in bench/tabel.sh) or all."""
    eigen = sorted(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else []
    if not eigen or len(eigen) == os.cpu_count():
        return "not pinned (all cores)"
    return f"pinned to {len(eigen)} of the cores ({','.join(map(str, eigen))})"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    map_ = sys.argv[1]
    snel = "--snel" in sys.argv
    alleen = None
    json_map = None
    for i, a in enumerate(sys.argv):
        if a == "--alleen":
            alleen = set(sys.argv[i + 1].split(","))
        if a == "--json":
            json_map = sys.argv[i + 1]
    last_begin = " ".join(open("/proc/loadavg").read().split()[:3]) if os.path.exists("/proc/loadavg") else "?"
    werk = json_map or tempfile.mkdtemp(prefix="benchtabel")
    os.makedirs(werk, exist_ok=True)
    begin = time.time()
    uitkomsten, duren = {}, {}
    lees = "--lees" in sys.argv and json_map
    for exe, (filter_, herhaal) in UITVOERING.items():
        if alleen and exe not in alleen:
            continue
        if lees:
            uitkomsten[exe], duren[exe] = lees_json(os.path.join(werk, exe + ".json")), 0
            continue
        pad = os.path.join(map_, exe)
        if not os.path.exists(pad):
            sys.stderr.write(f"{exe}: not built\n")
            continue
        uitkomsten[exe], duren[exe] = draai(pad, filter_, 1 if snel else herhaal, os.path.join(werk, exe + ".json"))
        sys.stderr.write(f"{exe}: {duren[exe]:.0f} s\n")
    totaal = time.time() - begin

    def leesbaar(pad):
        try:
            with open(pad) as f:
                return f.read()
        except OSError:
            return ""

    cpu = re.search(r"model name\s*:\s*(.*)", leesbaar("/proc/cpuinfo"))
    duur = "" if lees else f"; the whole run took {totaal / 60:.1f} minutes"
    print(f"Date: {time.strftime('%Y-%m-%d %H:%M')}; machine: {os.cpu_count()} cores (nproc), CPU "
          f"\"{cpu.group(1).strip() if cpu else '?'}\"; {kernen_tekst()}; load average at the start "
          f"{last_begin}, at the end {' '.join(leesbaar('/proc/loadavg').split()[:3])}{duur}.")
    print()
    print("| Benchmark | What | Size | Today | Floor | Floor plan | Ratio | Goal | Met? |")
    print("|---|---|---|---|---|---|---|---|---|")
    for exe, product, vloer, wat, omvang, doel, teller in R:
        if exe not in uitkomsten:
            continue
        u = uitkomsten[exe]
        p = zoek(u, product)
        v = zoek(u, vloer) if vloer else None
        naam = f"`{exe.replace('_bench', '')}` `{product}`"
        if p is None or "fout" in p:
            print(f"| {naam} | {wat} | {omvang} | {'not run' if p is None else p['fout']} | | | | {doel} | |")
            continue
        plan = (v.get("label") or "-") if v else ""
        if teller and teller.endswith(" per pagina"):
            # the growth over the pages added, beside what the smaller run keeps (a bound a page)
            c = teller.split()[0]
            goed = v and "fout" not in v and None not in (p.get(c), v.get(c), p.get("paginas"), v.get("paginas"))
            kib = 1024 if c.endswith("_MiB") else 1
            waarde = (kib * (p[c] - v[c]) / (p["paginas"] - v["paginas"])
                      if goed and p["paginas"] != v["paginas"] else None)
            vloerTekst = f"`{vloer}` {getal(v[c], c)}" if goed else (vloer or "")
            print(f"| {naam} | {wat} | {omvang} | {getal(waarde, teller) if waarde is not None else '?'} | "
                  f"{vloerTekst} | {plan} |  | {doel} | {oordeel(doel, None, waarde)} |")
            continue
        waarde = p.get(teller) if teller else p["ms"]
        vloerWaarde = (v.get(teller) if teller else v["ms"]) if v and "fout" not in v else None
        ratio = waarde / vloerWaarde if waarde is not None and vloerWaarde else None
        vloerTekst = f"`{vloer}` {getal(vloerWaarde, teller)}" if vloerWaarde is not None else (vloer or "")
        print(f"| {naam} | {wat} | {omvang} | {getal(waarde, teller) if waarde is not None else '?'} | "
              f"{vloerTekst} | {plan} | {f'{ratio:.2f}x' if ratio is not None else ''} | {doel} | "
              f"{oordeel(doel, ratio, None if teller else waarde)} |")
    print()
    if not lees:
        print("Run times per executable: " +
              ", ".join(f"{exe.replace('_bench', '')} {d:.0f} s" for exe, d in duren.items()) + ".")
    if not json_map:
        shutil.rmtree(werk, ignore_errors=True)


if __name__ == "__main__":
    main()
