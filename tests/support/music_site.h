#pragma once

// A stand-in for the online music database and its cover archive on 127.0.0.1.

#include <QByteArray>

#include "tests/support/local_site.h"

// A release in the service's documented JSON shape, from its parts.
QByteArray ReleaseJson(const QByteArray& mbid, const QByteArray& title, const QByteArray& credits,
                       const QByteArray& rest = {});
inline const QByteArray kMbid1 = "0f3e4c3b-1d2a-4b5c-8d7e-9f0a1b2c3d4e";
inline const QByteArray kMbid2 = "aa11bb22-cc33-4d44-8e55-ff6677889900";
// Points the look-up's settings at the site.
void UseSite(const LocalSite& site);
