#include "app/one_copy.h"

bool IsFirstInstance() { return true; }
