#pragma once
// Registration of the articles subsystem: the article and article-group screens and the revenue
// lists, opened by name from the menu road and the invoice screens.

namespace ArtikelenRegistratie {
void Registreer();
}
