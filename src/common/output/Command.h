#pragma once
// The preview's arrow keys: while the hook is set, Up and Down typed in the preview or any of
// its controls scroll its page by 500 twips (press, every repeat and the release each) and go no
// further. Keys typed in other screens are left alone, so the mail composer keeps its arrows.

class frmPreview;

namespace Command {

void ZetToetsHook(frmPreview& scherm);
void VerwijderToetsHook();
void Reset();

} // namespace Command
