#include "level/PanelNumber.h"

#include "QMALengine/Utilities.h"
#include "level/LevelWords.h"

std::string PanelNumber::format(float value)
{
    const std::string six = LevelWords::formatFloat(value);
    return six.substr(0, six.size() - 4);
}

PanelNumber::Reading PanelNumber::read(const std::string& text, float& value)
{
    if (!QM::isNumber(text))
        return Reading::NotNumber;
    const std::size_t start = text.find_first_not_of(' ');
    const std::string rest = text.substr(start);
    float v = 0.0f;
    if (LevelWords::readFloat(rest, v)) {
        value = v;
        return Reading::Number;
    }
    // The reader refuses a text that leads with no number ("--5", ".-") and one that overflows a
    // float; only the second begins with a digit, after an optional sign and point.
    std::size_t i = 0;
    if (i < rest.size() && rest[i] == '-')
        ++i;
    if (i < rest.size() && rest[i] == '.')
        ++i;
    const bool leadsWithNumber = i < rest.size() && rest[i] >= '0' && rest[i] <= '9';
    return leadsWithNumber ? Reading::OutOfRange : Reading::NotNumber;
}
