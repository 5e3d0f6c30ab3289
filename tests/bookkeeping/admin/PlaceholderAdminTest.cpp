#include "support/TestFixture.h"
