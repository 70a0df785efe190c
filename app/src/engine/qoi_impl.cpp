// The single compiled copy of the QOI codec.
#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>
