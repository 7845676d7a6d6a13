#include "net/Pop_LoadingClass.h"

#include "platform/Platform.h"
#include "shell/Quorin_Util.h"

namespace vm {

Pop_LoadingClass::Pop_LoadingClass(std::string type)
    : Clip(Quorin_Util::symbolDef("Pop_LoadingClass"), Quorin_Util::symbolSource()),
      checkType_(std::move(type)) {
    setName("Pop_LoadingClass");
    if (Quorin_Util::PLATFORM) {
        Quorin_Util::PLATFORM->console("ths.checkType : " + checkType_);
    }
}

} // namespace vm
