#include <QWidget>
#include "vcl/forms/form.h"
