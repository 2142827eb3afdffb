#include <QString>
#include <sys/stat.h>
namespace fs = std::filesystem;
#include "vcl/forms/form.h"
