#pragma once

#include <QString>

// The maker's addresses that pages and files name, as configured, or their defaults.
QString MakerSiteUrl();
QString ProductPageUrl();
