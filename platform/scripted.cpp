#include "platform/scripted.h"
