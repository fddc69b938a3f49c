#pragma once

#include <QString>

// The maker's web site and its donation page.
inline const QString kWebSite = QStringLiteral("https://pictavo.example.org");
inline const QString kDonationPage = QStringLiteral("https://pictavo.example.org/paypal.php?app=Pictavo");
