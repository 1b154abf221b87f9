#include "app/document_pages.h"

namespace {
forms::PageDesign named(const char* n)
{
    forms::PageDesign d;
    d.name = QString::fromLatin1(n);
    return d;
}
} // namespace

intro::intro() : Page(named("intro")) {}
INFO::INFO() : Page(named("INFO")) {}
FEATURES::FEATURES() : Page(named("FEATURES")) {}
