// Every public header compiles on its own and together.
#include "platform/forms/forms.h"
