#pragma once

#include "model/DriverDefaults.h"
#include "model/DriverDevMode.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace orvante {

// The driver defaults with some number fields changed: the record a case starts from.
inline DriverDevMode PreviewRecord(std::initializer_list<std::pair<Field, int>> fields = {}) {
    DriverDevMode devMode;
    ApplyDriverDefaults(devMode);
    for (const auto& [field, value] : fields) {
        devMode.SetInt(field, value);
    }
    return devMode;
}

// The same with the watermark on: text, size in points and angle.
inline DriverDevMode WatermarkRecord(std::string_view text, int size, int angle,
                                     std::initializer_list<std::pair<Field, int>> more = {}) {
    DriverDevMode devMode = PreviewRecord(more);
    devMode.SetInt(Field::dmWatermarkOn, 1);
    devMode.SetText(Field::dmWatermarkText, text);
    devMode.SetInt(Field::dmWatermarkSize, size);
    devMode.SetInt(Field::dmWatermarkAngle, angle);
    return devMode;
}

} // namespace orvante
