#pragma once
// Named shader-like properties a graphic is drawn with. Copies are independent, so a graphic can render with a
// changed copy of another's material. The drawing layer reads "_StencilComp" (see StencilCompare); other
// properties ("_Brightness", ...) are read by the components that own them.

#include <map>
#include <string>

namespace Engine {

// Stencil comparisons a masked graphic can use.
enum class StencilCompare { Always = 8, Equal = 3, NotEqual = 6 };

class Material {
public:
    Material() = default;
    explicit Material(std::string name)
        : m_name(std::move(name))
    {
    }

    const std::string& name() const { return m_name; }
    bool HasProperty(const std::string& key) const { return m_floats.count(key) || m_ints.count(key); }

    float GetFloat(const std::string& key, float fallback = 0) const
    {
        auto it = m_floats.find(key);
        return it != m_floats.end() ? it->second : fallback;
    }
    void SetFloat(const std::string& key, float value) { m_floats[key] = value; }
    int GetInt(const std::string& key, int fallback = 0) const
    {
        auto it = m_ints.find(key);
        return it != m_ints.end() ? it->second : fallback;
    }
    void SetInt(const std::string& key, int value) { m_ints[key] = value; }

    // Under a stencil mask: Equal (the default) draws inside the mask, NotEqual everywhere except inside it.
    StencilCompare stencilComparison() const
    {
        return GetInt("_StencilComp", int(StencilCompare::Equal)) == int(StencilCompare::NotEqual) ? StencilCompare::NotEqual
                                                                                                   : StencilCompare::Equal;
    }

private:
    std::string m_name;
    std::map<std::string, float> m_floats;
    std::map<std::string, int> m_ints;
};

}
