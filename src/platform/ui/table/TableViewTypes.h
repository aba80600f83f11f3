#pragma once

namespace platform {

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };

enum class TableViewCellStyle {
    Default,  // a picture and one text
    Value1,   // the text on the left, the detail on the right in grey
    Value2,   // a small tinted text in a right-aligned column, the detail after it
    Subtitle, // the text above a smaller detail
};
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
// Blue draws the same grey as Gray and Default, as the platform's later systems do.
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellEditingStyle { None, Delete, Insert };

} // namespace platform
