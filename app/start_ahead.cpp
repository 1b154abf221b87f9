#include "app/start_ahead.h"

#include "app/backdrop_page.h"
#include "app/contents_page.h"
#include "catalogue/common_names_page.h"
#include "catalogue/plant_database.h"
#include "catalogue/plant_record.h"
#include "common/fit_form.h"
#include "platform/forms/screen.h"
#include "thumbnails/thumbnails_page.h"

void ReadStartAhead(forms::ReadAhead& ahead)
{
    ahead.picture(QString::fromLatin1(ButtonFacePicture));
    ahead.picture(QString::fromLatin1(SelectionWordsPicture));
    const NameSide& side = Form1::commonSide;
    // The thumbnails and the first plant's picture at the sizes their images
    // will show them at (the pages' designs fitted to this screen).
    const QSize cell = FittedPixelSize(forms::page<FORM4>(), QStringLiteral("Image1"));
    const QSize plantPicture = FittedPixelSize(forms::page<Form1>(), QStringLiteral("Image1"));
    ahead.database(Module2::PlantDatabaseName(), plantRecordsQuery(side),
                   {{PlantRecord::name(side.secondField), FORM4::cellCount, true, cell},
                    {PlantRecord::name(PlantRecord::APICTURE), 1, true, plantPicture},
                    {PlantRecord::name(PlantRecord::GENERAL_NOTES), 1, false},
                    {PlantRecord::name(PlantRecord::REFERENCES), 1, false}});
    ahead.picture(ContentsBackground(forms::screenSizeText()));
    // The pages themselves, in the order of their loads.
    ahead.page([]() -> forms::Page& { return forms::page<FORM4>(); });
    ahead.page([]() -> forms::Page& { return forms::page<Form1>(); });
    ahead.page([]() -> forms::Page& { return forms::page<Form11>(); });
    ahead.page([]() -> forms::Page& { return forms::page<SHADOW>(); });
}
