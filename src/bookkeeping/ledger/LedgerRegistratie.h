#pragma once
// Registration of the ledger subsystem: the chart-of-accounts screen in all its modes, the
// groups and cost-centre screens, the account lists and the chart print, and the reset of the
// chart's process-wide values.

namespace LedgerRegistratie {
void Registreer();
}
