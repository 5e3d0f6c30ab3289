#include "shell/MDIForm1.h"

void MDIForm1::PasSchermAan() {}
