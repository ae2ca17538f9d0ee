#include "app/RunOptions.h"
