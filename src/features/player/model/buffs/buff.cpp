#include "features/player/model/buffs/buff.h"

#include "core/data/model.h"

namespace Program::Model::Service::Content {

Ref<Buff> Buff::Get(int64_t code) { return Singleton().ContentsMapBase::GetData(code); }
Ref<Buff> Buff::Get(BuffType type) { return Singleton().typeList.GetOrDefault(type); }
int Buff::DataCount() { return Singleton().ContentsMapBase::DataCount(); }

void Buff::Service::OpenSingleton() {
    InitContents();
    for (const Ref<Domain::Asset::BuffData>& row : MVC::Model<int64_t, Domain::Asset::BuffData>::Values()) {
        if (!row || ContainsKey(row->code)) continue;
        const auto buff = MakeRef<Buff>(row);
        BaseData().Add(row->code, buff);
        if (!typeList.ContainsKey(row->type)) {
            typeList.Set(row->type, buff);
            buffs.Add(buff);
        }
    }
    // TODO(downloads): the kinds' icons through the "Buff" download bundle; screens draw the built-in art meanwhile.
}

void Buff::Service::CloseSingleton() {
    for (const Ref<Buff>& buff : Datas()) {
        if (buff) buff->Dispose();
    }
    buffs.Clear();
    typeList.Clear();
}

}
