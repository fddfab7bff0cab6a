/*
 * Fills an island zone grid with each land zone's terrain, its texts in Spanish or English, and
 * its contents, all read from one static table. zone_table holds one ZoneRow per land zone, and a
 * compile-time check ties the row count to kLandZoneCount. gen_island_zone_map walks the rows in
 * table order: for each row it finds the zone with zone_at, writes the terrain, writes the texts
 * chosen for the terminal's language, then runs the row's Steps through apply. Steps are a variant
 * of small records. Item and creature steps hold plain function pointers made by make_item and
 * make_being, so generators run during generation and not when the table is built. The grid must
 * already hold, at every table coordinate, a zone with item and creature lists, and a Held step
 * must come after a Being step in its row.
 */
#include "mapData/zoneMapData.hpp"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "entityData/bookData.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/itemData.hpp"
#include "entityData/npcData.hpp"
#include "entityData/upgradeData.hpp"
#include "entityData/weaponData.hpp"

namespace zoneMapData {

namespace {

using terminalManager::TerminalSettings;

using ItemMaker = classes::ItemPtr (*)(const TerminalSettings&);
using BeingMaker = classes::CreaturePtr (*)(const TerminalSettings&);

// Generators return their own class; the steps keep them as makers of the base.
template <auto generator>
classes::ItemPtr make_item(const TerminalSettings& terminalSettings) {
    // Runs the generator given as the template argument and returns its result as the base
    // ItemPtr. The conversion happens in this return, so a generator whose result does not convert
    // to ItemPtr fails to compile here. Because the generator is a template argument rather than a
    // stored value, each instantiation is a separate function with exactly the signature ItemMaker
    // names. That is why its address can sit in a Step without any wrapper object.
    return generator(terminalSettings);
}
// Does the same for creature generators, producing a function whose signature matches BeingMaker
// so that its address fits in a Being step.
template <auto generator>
classes::CreaturePtr make_being(const TerminalSettings& terminalSettings) {
    // The generator runs each time this wrapper is called through a Being step. It does not run
    // when the table is built, so every call to gen_island_zone_map makes its creatures afresh.
    return generator(terminalSettings);
}

// What a zone gets after its texts, one step at a time, in the row's order.
struct Thing {
    // Called once each time apply meets this step. The result is appended to the end of the zone's
    // item list, after anything earlier steps or the grid already put there.
    ItemMaker make;  // lies on the zone's floor
};
struct Being {
    // Appended to the end of the zone's creature list. A later Held step in the same row hands its
    // item to the creature at index 0 of that list. That is this being when the zone started with
    // no creatures, which is the case the table's rows are written for.
    BeingMaker make;  // stands in the zone
};
struct Held {
    // Shares the ItemMaker type with Thing; only the separate struct lets apply tell hands from
    // floor. In the table, every Held follows a Being in its own row. At (6, 7), two Held steps in
    // a row both go to the oracle, so it ends up with a sceptre and an air filter.
    ItemMaker make;  // in the hands of the zone's first being, placed just before
};
// Replaces the zone's defenseMod rather than adding to it. If one row held two DefenseMod steps,
// only the later value would remain. Every Ionized Zone row in the table uses -1.
struct DefenseMod {
    int value;
};
// Like DefenseMod, this overwrites the zone's skillMod instead of accumulating. Every Ionized Zone
// row pairs -2 here with -1 for defence, for example at (2, 3), (4, 2) and (7, 6).
struct SkillMod {
    int value;
};
// Written into the zone only when the terminal language is English; under Spanish, apply leaves
// the zone's localizer as it was. The Colosseum at (1, 8) is the only row that uses it, with the
// word "in".
struct EnglishLocalizer {
    std::string_view word;  // put before the description by the English look texts
};
// Copied as-is into the zone's has_special_screen flag. Only the Goddess' room at (11, 2) carries
// this step, and it sets the flag to true.
struct HasSpecialScreen {
    bool value;
};
// Only (11, 2) carries this step, naming enter_goddess_room. The flag above and this screen are
// two separate steps, applied in the order the row lists them, so a row could set one without the
// other.
struct AssociatedSpecialScreen {
    classes::SpecialScreen screen;  // stored by name, run only when the player walks in
};
using Step = std::variant<Thing, Being, Held, DefenseMod, SkillMod, EnglishLocalizer,
                          HasSpecialScreen, AssociatedSpecialScreen>;

// Wraps a generator in a Thing step. Each helper returns the variant directly, so the table's
// brace lists read as a plain sequence of steps. The function pointer is built at compile time
// from the template argument; no generator is called at this point.
template <auto generator>
Step thing() {
    return Thing{&make_item<generator>};
}
// Wraps a creature generator in a Being step, taking the address of the matching make_being
// instantiation.
template <auto generator>
Step being() {
    return Being{&make_being<generator>};
}
// Builds the same kind of function pointer as thing(); only the Held alternative it fills differs,
// and that alone decides that apply puts the item in a being's hands rather than on the floor.
template <auto generator>
Step held() {
    return Held{&make_item<generator>};
}
// The value is copied into the step. Later, apply writes it to the zone unchanged, so -1 here
// becomes a zone defenseMod of exactly -1.
Step defenseMod(int value) {
    return DefenseMod{value};
}
// Works like defenseMod: the stored int is later copied straight into the zone's skillMod.
Step skillMod(int value) {
    return SkillMod{value};
}
// The string_view is kept as given, so the characters it points at must outlive the table. The
// table passes only string literals, which last for the whole program. apply copies the word into
// a std::string before storing it, so the zone owns its own copy.
Step english_localizer(std::string_view word) {
    return EnglishLocalizer{word};
}
// Stores the flag for apply to copy into the zone; the table passes only true.
Step has_special_screen(bool value) {
    return HasSpecialScreen{value};
}
// Stores which screen a zone is tied to; the screen value is copied, not run, when the step is
// made or applied.
Step associated_special_screen(classes::SpecialScreen screen) {
    return AssociatedSpecialScreen{screen};
}

// Both languages use this same pair type. That lets in_language hand back either one, and the
// caller reads name and description without knowing which was chosen. At (1, 2), for example, the
// name comes out as "una playa" or "a beach".
struct ZoneTexts {
    std::string_view name;         // what looking towards the zone shows, with its article
    std::string_view description;  // what looking around and arriving show, no final stop
};

// One land zone's full setup: its place on the grid, its terrain, texts in both languages and its
// contents. All the string_views point at literals, so the rows stay valid as long as the static
// table does. The steps vector is built once, together with the table.
struct ZoneRow {
    // Used by zone_at as the first grid index. In the table, x runs from 1 to 12.
    int x;                     // column, west to east
    // Used as the second grid index, after x. In the table, y runs from 1 to 8.
    int y;                     // row, north to south
    // Copied into the zone as a std::string. The values used in the table are normal, pebbles,
    // poison, mountain, desert, templeWall, templeInside and bigRock.
    std::string_view terrain;  // decides who may walk in
    // Used when in_language selects Spanish; its name and description are copied into the zone.
    ZoneTexts spanish;
    // Used when in_language selects English; its name and description are copied into the zone.
    ZoneTexts english;
    // Applied one by one after the terrain and texts are written. Order matters where a Held step
    // needs a Being before it. An empty list, as at (2, 5) or (9, 2), leaves the zone's items,
    // creatures and modifiers exactly as the grid supplied them.
    std::vector<Step> steps;  // after the texts, in this order
};

// Must equal the number of rows in zone_table. The static_assert below stops the build if a row is
// added or removed without changing this. gen_island_zone_map uses the constant as its loop bound,
// so the loop cannot read past the array.
constexpr std::size_t kLandZoneCount = 73;

// The land zones column by column (x ascending), each column north to south.
// Built on first use, so it is ready whatever order files are initialised in.
const ZoneRow* zone_table() {
    // A function-local static: the first call builds the array, including every Step vector, and
    // later calls return the same storage. The array's size is deduced from its initialisers,
    // which is what lets the static_assert count the rows. Coordinates are not checked for
    // duplicates; a repeated (x, y) would fill the same zone twice, and its texts would come from
    // the later row.
    static const ZoneRow table[] = {
        // (1, 2) a beach
        {.x = 1,
         .y = 2,
         .terrain = "normal",
         .spanish = {.name = "una playa",
                     .description =
                         "una playa de arena blanca. Hay algunas palmeras a lo largo de la costa"},
         .english = {.name = "a beach",
                     .description =
                         "a beach of white sand. A few palm trees are further down the coast"},
         .steps = {being<npcData::gen_lightkeeper>(), held<itemData::gen_oilLamp>()}},
        // (1, 4) a marsh
        {.x = 1,
         .y = 4,
         .terrain = "normal",
         .spanish = {.name = "una marisma",
                     .description = "una marisma. En un pequeño islote crece un gran árbol de "
                                    "hojas resplandecientes"},
         .english = {.name = "a marsh",
                     .description =
                         "a marsh. On top of a small islet, a tree of glowing leaves grows"},
         .steps = {thing<itemData::gen_goldenTree>(), thing<itemData::gen_goldenLeaf>()}},
        // (1, 5) a marsh
        {.x = 1,
         .y = 5,
         .terrain = "normal",
         .spanish = {.name = "una marisma",
                     .description =
                         "una marisma. Plantas herbáceas crecen entre el barro y el agua salada"},
         .english = {.name = "a marsh",
                     .description = "a marsh. Herbs grow on the mud and the salt water"},
         .steps = {being<creatureData::gen_crocodile>(), held<bookData::gen_voidBottle_20>()}},
        // (1, 8) a Colosseum
        {.x = 1,
         .y = 8,
         .terrain = "pebbles",
         .spanish = {.name = "un Coliseo",
                     .description = "un Coliseo. Los muros de hormigón se alzan un centenar de "
                                    "metros. El espacio es sobrecogedor"},
         .english = {.name = "a Colosseum",
                     .description = "a Colosseum. The concrete walls rise for a hundred metres. "
                                    "The space is imposing"},
         .steps = {english_localizer("in"), being<npcData::gen_champion>(),
                   held<weaponData::gen_championsSword>()}},
        // (2, 1) a cliff
        {.x = 2,
         .y = 1,
         .terrain = "normal",
         .spanish = {.name = "un acantilado",
                     .description = "un acantilado. Del agua sobresalen grandes piedras talladas"},
         .english = {.name = "a cliff",
                     .description = "a cliff. Big cut stones surface from the ocean below"},
         .steps = {thing<itemData::gen_lighthouse>(), thing<bookData::gen_voidBottle_3>()}},
        // (2, 2) a grass field
        {.x = 2,
         .y = 2,
         .terrain = "normal",
         .spanish = {.name = "un campo de hierba",
                     .description =
                         "un campo de hierba. El cielo sobre tu cabeza es de un azul profundo"},
         .english = {.name = "a grass field",
                     .description =
                         "a grass field. The sky over your head is of a deep blue colour"},
         .steps = {thing<itemData::gen_brokenMoon>()}},
        // (2, 3) an Ionized Zone
        {.x = 2,
         .y = 3,
         .terrain = "poison",
         .spanish = {.name = "una Zona Ionizada",
                     .description = "un gran cráter. No parece reciente. Un sensor interno te "
                                    "avisa del alto nivel de radiación"},
         .english = {.name = "an Ionized Zone",
                     .description = "a big crater. It doesn't look recent. An internal sensor "
                                    "alerts you of the high level of radiation"},
         .steps = {defenseMod(-1), skillMod(-2)}},
        // (2, 4) a swamp
        {.x = 2,
         .y = 4,
         .terrain = "normal",
         .spanish = {.name = "un manglar",
                     .description =
                         "un manglar. El aire está cargado y la vegetación dificulta el paso"},
         .english = {.name = "a swamp",
                     .description =
                         "a swamp. The air is heavy and the vegetation makes it difficult to move"},
         .steps = {being<creatureData::gen_marshLizard>()}},
        // (2, 5) a swamp
        {.x = 2,
         .y = 5,
         .terrain = "normal",
         .spanish = {.name = "una ciénaga",
                     .description = "una ciénaga. El musgo cubre los troncos caídos"},
         .english = {.name = "a swamp", .description = "a swamp. Moss covers the fallen trees"},
         .steps = {}},
        // (2, 7) an Ionized Zone
        {.x = 2,
         .y = 7,
         .terrain = "poison",
         .spanish = {.name = "una Zona Ionizada",
                     .description = "un socavón en el camino. Detectas las mismas partículas "
                                    "ionizadas que en el norte de la Isla"},
         .english = {.name = "an Ionized Zone",
                     .description = "a sinkhole that has destroyed the road. You detect the same "
                                    "ionized particles as in the north of the Island"},
         .steps = {defenseMod(-1), skillMod(-2), thing<bookData::gen_voidBottle_79>(),
                   being<creatureData::gen_ionoinsect>()}},
        // (2, 8) an asphalt track
        {.x = 2,
         .y = 8,
         .terrain = "pebbles",
         .spanish = {.name = "una pista de asfalto",
                     .description = "una pista de asfalto. El suelo está resquebrajado y ha "
                                    "crecido hierba entre las grietas"},
         .english = {.name = "an asphalt track",
                     .description =
                         "an asphalt track. Grass has grown through the cracks in the ground"},
         .steps = {thing<itemData::gen_colosseum>()}},
        // (3, 1) a strange machine among the thicket
        {.x = 3,
         .y = 1,
         .terrain = "normal",
         .spanish = {.name = "una extraña máquina entre la maleza",
                     .description = "un promontorio junto a la playa. Por aquí la vegetación ha "
                                    "crecido extraordinariamente"},
         .english = {.name = "a strange machine among the thicket",
                     .description =
                         "a hill next to the beach. The vegetation has grown extraordinarily here"},
         .steps = {thing<itemData::gen_respawnMachine>()}},
        // (3, 2) a tend
        {.x = 3,
         .y = 2,
         .terrain = "normal",
         .spanish = {.name = "una tienda de campaña",
                     .description = "una tienda de campaña en mitad del campo"},
         .english = {.name = "a tend", .description = "a tent in the middle of nowhere"},
         .steps = {thing<weaponData::gen_dagger>(), thing<itemData::gen_thiefTent>(),
                   being<npcData::gen_thief>(), held<upgradeData::gen_radShield>()}},
        // (3, 3) an Ionized Zone
        {.x = 3,
         .y = 3,
         .terrain = "poison",
         .spanish = {.name = "una Zona Ionizada",
                     .description =
                         "una franja de tierra quemada. Pequeños brotes están creciendo de nuevo. "
                         "Un sensor interno te avisa del alto nivel de radiación"},
         .english = {.name = "an Ionized Zone",
                     .description = "a strip of burned land. Tiny sprouts are growing again. An "
                                    "internal sensor alerts you of the high level of radiation"},
         .steps = {defenseMod(-1), skillMod(-2), being<npcData::gen_zoologist>()}},
        // (3, 4) a forest
        {.x = 3,
         .y = 4,
         .terrain = "normal",
         .spanish = {.name = "un bosque",
                     .description = "un bosque. Los árboles son de un verde muy oscuro"},
         .english = {.name = "a forest",
                     .description = "a forest. The trees are of a very dark green"},
         .steps = {}},
        // (3, 5) a laboratory
        {.x = 3,
         .y = 5,
         .terrain = "normal",
         .spanish = {.name = "un laboratorio",
                     .description = "una pequeña caseta reconvertida en laboratorio. Enredaderas "
                                    "cubren las paredes blancas"},
         .english = {.name = "a laboratory",
                     .description =
                         "a small hut turned into a laboratory. Vines cover the white walls"},
         .steps = {thing<itemData::gen_pileOfJunk>(), being<npcData::gen_botanist>(),
                   held<upgradeData::gen_tankTreads>(), thing<bookData::gen_voidBottle_414>()}},
        // (3, 6) a gravel road
        {.x = 3,
         .y = 6,
         .terrain = "pebbles",
         .spanish = {.name = "un camino de grava",
                     .description = "un camino de grava. Tus nuevas cadenas de oruga lanzan "
                                    "piedrecitas mientras lo recorres a gran velocidad"},
         .english = {.name = "a gravel road",
                     .description = "a gravel road. Small stones jump from your new tank treads "
                                    "while you sweep across the landscape"},
         .steps = {}},
        // (3, 7) a series of slopes
        {.x = 3,
         .y = 7,
         .terrain = "pebbles",
         .spanish = {.name = "una serie de rampas",
                     .description =
                         "una serie de rampas en el camino. Desplazarse por aquí es dificultoso "
                         "incluso con las cadenas, pero te sientes revitalizado por el movimiento"},
         .english = {.name = "a series of slopes",
                     .description =
                         "a series of slopes along the path. Moving here is awkward despite the "
                         "tracks, but the activity makes you feel revitalised"},
         .steps = {being<npcData::gen_fighter>()}},
        // (4, 2) an Ionized Zone
        {.x = 4,
         .y = 2,
         .terrain = "poison",
         .spanish = {.name = "una Zona Ionizada",
                     .description =
                         "una gran zanja en el suelo. El suelo está muerto y el aire está "
                         "enrarecido. Un sensor interno te avisa del alto nivel de radiación"},
         .english = {.name = "an Ionized Zone",
                     .description =
                         "a big ditch in the ground. The soil is dead and the air is charged. An "
                         "internal sensor alerts you of the high level of radiation"},
         .steps = {being<creatureData::gen_ionoinsect>(), defenseMod(-1), skillMod(-2)}},
        // (4, 3) a meadow
        {.x = 4,
         .y = 3,
         .terrain = "normal",
         .spanish = {.name = "una prado",
                     .description =
                         "un prado. La brisa es fresca y el cielo azul se abre sobre ti"},
         .english = {.name = "a meadow",
                     .description =
                         "a meadow. The breeze is cool and the blue sky opens above you"},
         .steps = {}},
        // (4, 4) the forest limit
        {.x = 4,
         .y = 4,
         .terrain = "normal",
         .spanish = {.name = "el límite del bosque",
                     .description = "una pradera en el límite del bosque. Resulta curioso cómo los "
                                    "árboles son claramente diferentes dependiendo de la dirección "
                                    "en la que mires. Te preguntas a qué se deberá"},
         .english =
             {.name = "the forest limit",
              .description =
                  "a meadow just in the limit of the forest. Oddly, the trees are markedly "
                  "different depending on the direction you look. You wonder why it might be"},
         .steps = {thing<bookData::gen_voidBottle_9>()}},
        // (4, 5) the Turquoise Forest
        {.x = 4,
         .y = 5,
         .terrain = "normal",
         .spanish = {.name = "el Bosque Turquesa",
                     .description = "un bosque de extraños árboles de hojas turquesa"},
         .english = {.name = "the Turquoise Forest",
                     .description = "a forest of alien-looking trees with turquoise leaves"},
         .steps = {thing<itemData::gen_glowingMushroom>()}},
        // (4, 6) a clearing in the forest
        {.x = 4,
         .y = 6,
         .terrain = "normal",
         .spanish = {.name = "un claro en el bosque",
                     .description = "un claro en el bosque. Los árboles se apartan, como en "
                                    "reverencia al que yace solitario en el centro"},
         .english = {.name = "a clearing in the forest",
                     .description = "a clearing in the forest. The trees keep their distance, as "
                                    "if revering the one that lies lonely in the center"},
         .steps = {thing<itemData::gen_deadTree>(), thing<itemData::gen_amberDrop>()}},
        // (4, 7) an old open-pit mine
        {.x = 4,
         .y = 7,
         .terrain = "pebbles",
         .spanish = {.name = "una antigua mina a cielo abierto",
                     .description = "una antigua mina a cielo abierto"},
         .english = {.name = "an old open-pit mine", .description = "an old open-pit mine"},
         .steps = {thing<itemData::gen_stoneBlocks>(), being<npcData::gen_doctor_1>()}},
        // (5, 2) a forest
        {.x = 5,
         .y = 2,
         .terrain = "normal",
         .spanish = {.name = "un bosque",
                     .description = "un bosque. Esta especie de árboles te es conocida"},
         .english = {.name = "a forest",
                     .description = "a forest. This species of tree is known to you"},
         .steps = {thing<itemData::gen_stick>()}},
        // (5, 3) a house
        {.x = 5,
         .y = 3,
         .terrain = "normal",
         .spanish = {.name = "una casa",
                     .description =
                         "una casa de tejas azules. Llamas a la puerta y te invitan a entrar"},
         .english = {.name = "a house",
                     .description = "a house with blue tiles. You knock on the door and a voice "
                                    "invites you to enter"},
         .steps = {thing<itemData::gen_bottleCollection>(), being<npcData::gen_historian>(),
                   held<upgradeData::gen_decoderKey>(), thing<bookData::gen_voidBottle_64>()}},
        // (5, 4) a small pond
        {.x = 5,
         .y = 4,
         .terrain = "normal",
         .spanish = {.name = "un pequeño estanque",
                     .description = "un pequeño estanque. El agua está en calma. Algunos pequeños "
                                    "insectos revolotean sobre la orilla"},
         .english =
             {.name = "a small pond",
              .description =
                  "a small pond. The water is calm. Small insects fly in circles over the shore"},
         .steps = {thing<itemData::gen_angelRemains>()}},
        // (5, 5) the Turquoise Forest
        {.x = 5,
         .y = 5,
         .terrain = "normal",
         .spanish = {.name = "el Bosque Turquesa",
                     .description = "un bosque de curiosos árboles turquesa"},
         .english = {.name = "the Turquoise Forest",
                     .description = "a forest of curious turquoise trees"},
         .steps = {thing<itemData::gen_turquoiseTree>(), thing<weaponData::gen_plasmaShield>()}},
        // (5, 6) the Turquoise Forest
        {.x = 5,
         .y = 6,
         .terrain = "normal",
         .spanish = {.name = "el Bosque Turquesa",
                     .description =
                         "un bosque de hojas turquesa. Empieza a agradarte pasear por aquí"},
         .english = {.name = "the Turquoise Forest",
                     .description =
                         "a forest of turquoise leaves. You begin to feel welcome in this place"},
         .steps = {being<creatureData::gen_bee>()}},
        // (6, 1) a forge
        {.x = 6,
         .y = 1,
         .terrain = "normal",
         .spanish = {.name = "una forja",
                     .description =
                         "un edificio de piedra con una gran chimenea. El interior está lleno de "
                         "maquinaria pesada y hornos llenos de metal burbujeante"},
         .english = {.name = "a forge",
                     .description = "a stone building with a huge chimney. The interior is full of "
                                    "heavy machinery and furnaces filled with bubbling metal"},
         .steps = {thing<weaponData::gen_thermalLance>(), thing<bookData::gen_voidBottle_18>(),
                   being<npcData::gen_blacksmith>(), held<weaponData::gen_prototypeSword>()}},
        // (6, 2) a meadow
        {.x = 6,
         .y = 2,
         .terrain = "normal",
         .spanish = {.name = "un prado",
                     .description = "un prado. Hacia el sur se extiende la Pradera que ocupa todo "
                                    "el centro de la Isla"},
         .english =
             {.name = "a meadow",
              .description =
                  "a meadow. To the south you see the Prairie that takes up most of the Island"},
         .steps = {}},
        // (6, 3) an abandoned shrine
        {.x = 6,
         .y = 3,
         .terrain = "normal",
         .spanish = {.name = "un templete abandonado",
                     .description = "un templete abandonado. Ya solo quedan de él unas pocas "
                                    "columnas rotas rodeando una figura de piedra"},
         .english = {.name = "an abandoned shrine",
                     .description = "an abandoned shrine. All that remains are a few broken "
                                    "columns around a stone figure"},
         .steps = {thing<itemData::gen_statue>()}},
        // (6, 4) a flower field
        {.x = 6,
         .y = 4,
         .terrain = "normal",
         .spanish = {.name = "un campo de flores",
                     .description = "un campo de flores naranjas. Si tuvieras receptores "
                                    "olfativos, detectarías un agradable aroma en el aire"},
         .english = {.name = "a flower field",
                     .description = "a field of orange flowers. If you had smell receptors, you "
                                    "would detect a pleasant scent in the air"},
         .steps = {being<npcData::gen_artist>(), thing<itemData::gen_picture1>(),
                   thing<bookData::gen_voidBottle_405>()}},
        // (6, 5) a circle of banners
        {.x = 6,
         .y = 5,
         .terrain = "normal",
         .spanish = {.name = "un círculo de estandartes",
                     .description = "un círculo de estandartes de colores. Las telas están "
                                    "desgastadas y no combinan muy bien"},
         .english = {.name = "a circle of banners",
                     .description = "a circle of colorful banners. The fabrics are worn out and "
                                    "the colors don't match very well"},
         .steps = {thing<itemData::gen_picnicBasket>(), being<npcData::gen_servant>()}},
        // (6, 6) the ruins of some vehicle
        {.x = 6,
         .y = 6,
         .terrain = "normal",
         .spanish = {.name = "las ruinas de un vehículo",
                     .description = "las ruinas de algún vehículo, reclamadas por la hierba. Hace "
                                    "muchos años que no levanta el vuelo"},
         .english = {.name = "the ruins of some vehicle",
                     .description = "the ruins of some vehicle, claimed by the grass. It has been "
                                    "many years since this thing took flight"},
         .steps = {thing<itemData::gen_sheetMetal>(), thing<bookData::gen_voidBottle_43>()}},
        // (6, 7) an overlook
        {.x = 6,
         .y = 7,
         .terrain = "normal",
         .spanish = {.name = "un mirador",
                     .description =
                         "un mirador frente al mar. En el cielo, por encima de las olas, la "
                         "[color=azure]Luna rota[/color] se mantiene impasible"},
         .english = {.name = "an overlook",
                     .description = "an overlook facing the sea. In the sky, above the waves, the "
                                    "[color=azure]broken Moon[/color] stays unbothered"},
         .steps = {thing<itemData::gen_cushion>(), being<npcData::gen_oracle>(),
                   held<weaponData::gen_sceptreOfKnowledge>(), held<upgradeData::gen_airFilter>()}},
        // (7, 1) the base of the Mountain
        {.x = 7,
         .y = 1,
         .terrain = "mountain",
         .spanish =
             {.name = "la base de la Montaña",
              .description =
                  "la base de la Montaña. Desde aquí el Templo en la cima parece rozar los cielos"},
         .english = {.name = "the base of the Mountain",
                     .description = "the base of the Mountain. From here, the Temple on the top "
                                    "seems to reach the sky"},
         .steps = {thing<bookData::gen_voidBottle_212>()}},
        // (7, 2) a hillside
        {.x = 7,
         .y = 2,
         .terrain = "mountain",
         .spanish = {.name = "una ladera",
                     .description = "una ladera. Te detienes a observar el paisaje, robando unos "
                                    "minutos antes de retomar tu camino"},
         .english = {.name = "a hillside",
                     .description = "a hillside. You stop to admire the landscape, stealing a few "
                                    "minutes before pressing forward with your journey"},
         .steps = {}},
        // (7, 3) an Ionized Zone
        {.x = 7,
         .y = 3,
         .terrain = "poison",
         .spanish = {.name = "una Zona Ionizada",
                     .description = "una Zona Ionizada. El calor asciende desde el suelo hacia la "
                                    "ladera de la Montaña"},
         .english =
             {.name = "an Ionized Zone",
              .description =
                  "an Ionized Zone. The heat ascends from the ground towards the mountainside"},
         .steps = {defenseMod(-1), skillMod(-2), thing<bookData::gen_voidBottle_6>(),
                   thing<itemData::gen_templeDistance>()}},
        // (7, 4) a scrubland
        {.x = 7,
         .y = 4,
         .terrain = "normal",
         .spanish = {.name = "unos matorrales",
                     .description =
                         "unos matorrales. El olor de los arbustos en flor impregna el aire"},
         .english = {.name = "a scrubland",
                     .description = "a scrubland. The smell of flowers fills the air"},
         .steps = {being<creatureData::gen_bee>()}},
        // (7, 5) a huge tent
        {.x = 7,
         .y = 5,
         .terrain = "normal",
         .spanish =
             {.name = "una gran carpa",
              .description =
                  "una gran carpa de tela granate. En el interior se amontonan riquezas sin igual"},
         .english = {.name = "a huge tent",
                     .description = "a huge maroon tent. Inside you find untold riches"},
         .steps = {being<npcData::gen_king>(), thing<itemData::gen_picture2>(),
                   thing<itemData::gen_jewels>(), thing<bookData::gen_voidBottle_258>()}},
        // (7, 6) an Ionized Zone zone
        {.x = 7,
         .y = 6,
         .terrain = "poison",
         .spanish = {.name = "una Zona Ionizada",
                     .description = "una Zona Ionizada. Hay muchas de estas repartidas por la "
                                    "Isla. Te preguntas cuál es su origen"},
         .english = {.name = "an Ionized Zone zone",
                     .description = "an Ionized Zone. There are many of these around the Island. "
                                    "You wonder what is their origin"},
         .steps = {defenseMod(-1), skillMod(-2), being<creatureData::gen_ionomantis>()}},
        // (7, 7) an enormous rock
        {.x = 7,
         .y = 7,
         .terrain = "bigRock",
         .spanish = {.name = "una gigantesca roca",
                     .description = "una zona de pruebas. Vaya, vaya, parece que te has salido de "
                                    "los límites del mapa. Bien jugado"},
         .english = {.name = "an enormous rock",
                     .description = "a debug zone. Well, well, it looks like you have gone out of "
                                    "bounds. Well played"},
         .steps = {thing<upgradeData::gen_propeller>()}},
        // (7, 8) more desert
        {.x = 7,
         .y = 8,
         .terrain = "desert",
         .spanish = {.name = "más desierto",
                     .description =
                         "una polvorienta planicie de arena, atrapada entre las rocas y el mar"},
         .english = {.name = "more desert",
                     .description = "a dusty desert plain, stuck between the rocks and the sea"},
         .steps = {thing<itemData::gen_metalSkeleton>(), thing<upgradeData::gen_spareArm>()}},
        // (8, 1) a group of trees
        {.x = 8,
         .y = 1,
         .terrain = "mountain",
         .spanish = {.name = "un grupo de árboles",
                     .description = "un precipicio coronado por un grupo de árboles con agujas"},
         .english = {.name = "a group of trees",
                     .description = "a cliff crowned by some trees with pointy needles"},
         .steps = {thing<itemData::gen_nest>(), thing<itemData::gen_eggs>()}},
        // (8, 2) some mountain plants
        {.x = 8,
         .y = 2,
         .terrain = "mountain",
         .spanish =
             {.name = "unas plantas de montaña",
              .description =
                  "una zona de vegetación escasa. Algunos arbustos de montaña han crecido aquí"},
         .english = {.name = "some mountain plants",
                     .description =
                         "a zone of scarce vegetation. Some mountain bushes have grown here"},
         .steps = {thing<itemData::gen_violetFlower>()}},
        // (8, 3) an excavated hillside
        {.x = 8,
         .y = 3,
         .terrain = "mountain",
         .spanish = {.name = "una ladera excavada", .description = "una ladera de tierra excavada"},
         .english = {.name = "an excavated hillside", .description = "an excavated hillside"},
         .steps = {thing<itemData::gen_hole>()}},
        // (8, 4) a rocky hillside
        {.x = 8,
         .y = 4,
         .terrain = "mountain",
         .spanish = {.name = "una ladera pedregosa",
                     .description =
                         "una ladera pedregosa. El viento golpea con fuerza la montaña pelada"},
         .english = {.name = "a rocky hillside",
                     .description = "a rocky hillside. The wind hits the mountain with force"},
         .steps = {thing<bookData::gen_voidBottle_47>()}},
        // (8, 5) the mountainside
        {.x = 8,
         .y = 5,
         .terrain = "normal",
         .spanish = {.name = "la ladera de la Montaña",
                     .description = "la ladera de la Montaña. Puedes ver un camino que asciende "
                                    "hasta una lejana construcción blanca en la cima"},
         .english = {.name = "the mountainside",
                     .description = "the mountainside. You can see a trail ascending towards a "
                                    "distant white building on the summit"},
         .steps = {}},
        // (8, 6) a dried up fountain
        {.x = 8,
         .y = 6,
         .terrain = "normal",
         .spanish =
             {.name = "una fuente seca",
              .description =
                  "una fuente seca. Te preguntas cómo fue este lugar en su momento de esplendor"},
         .english = {.name = "a dried up fountain",
                     .description = "a dried up fountain. You wonder what this place looked like "
                                    "back in its golden age"},
         .steps = {thing<itemData::gen_channel>(), being<npcData::gen_doctor_2>()}},
        // (8, 7) a desert
        {.x = 8,
         .y = 7,
         .terrain = "desert",
         .spanish = {.name = "un desierto",
                     .description = "un extenso desierto. El calor es sofocante"},
         .english = {.name = "a desert", .description = "a vast desert. The heat is suffocating"},
         .steps = {thing<itemData::gen_sand>()}},
        // (8, 8) some cacti
        {.x = 8,
         .y = 8,
         .terrain = "desert",
         .spanish = {.name = "unos cactus",
                     .description = "un último trecho de desierto antes de alcanzar el mar"},
         .english = {.name = "some cacti",
                     .description = "the last stretch of desert before arriving at the sea"},
         .steps = {thing<itemData::gen_cacti>(), thing<bookData::gen_voidBottle_392>()}},
        // (9, 1) a cliff
        {.x = 9,
         .y = 1,
         .terrain = "mountain",
         .spanish = {.name = "un acantilado",
                     .description =
                         "un acantilado. Las olas golpean la roca cientos de metros bajo tus pies"},
         .english = {.name = "a cliff",
                     .description =
                         "a cliff. The waves crash against the rocks hundreds of metres below you"},
         .steps = {being<creatureData::gen_foamBird>(), held<bookData::gen_voidBottle_124>()}},
        // (9, 2) the Temple's wall
        {.x = 9,
         .y = 2,
         .terrain = "templeWall",
         .spanish = {.name = "la pared del Templo", .description = "la pared del Templo"},
         .english = {.name = "the Temple's wall", .description = "the Temple's wall"},
         .steps = {}},
        // (9, 3) a garden
        {.x = 9,
         .y = 3,
         .terrain = "mountain",
         .spanish =
             {.name = "un jardín",
              .description =
                  "un jardín junto a la pared del Templo, o al menos lo que en un día lo fue. La "
                  "naturaleza lo ha sepultado y solo un pequeño muro denota su existencia"},
         .english =
             {.name = "a garden",
              .description =
                  "a garden next to the Temple's wall, or at least something that resembled it one "
                  "day. Nature has buried it and now only some bricks denote its existence"},
         .steps = {}},
        // (9, 4) an artificial plateau
        {.x = 9,
         .y = 4,
         .terrain = "mountain",
         .spanish = {.name = "una planicie artificial",
                     .description =
                         "una planicie artificial construida sobre la ladera. Te permites un breve "
                         "descanso, observando el camino que sube a la cima"},
         .english = {.name = "an artificial plateau",
                     .description =
                         "an artificial plateau built on the hillside. You allow yourself to rest "
                         "for a while, looking at the trail that climbs towards the summit"},
         .steps = {}},
        // (9, 5) a concrete tower
        {.x = 9,
         .y = 5,
         .terrain = "mountain",
         .spanish = {.name = "una torre de hormigón",
                     .description = "una torre de hormigón. La estructura es muy antigua, pero se "
                                    "mantiene firme. ¿Quizá sea un antiguo búnker?"},
         .english = {.name = "a concrete tower",
                     .description = "a concrete tower. The structure is old but it remains stable. "
                                    "Could it be an old bunker?"},
         .steps = {thing<itemData::gen_screens>(), thing<bookData::gen_voidBottle_416>()}},
        // (9, 6) a desert
        {.x = 9,
         .y = 6,
         .terrain = "desert",
         .spanish = {.name = "un desierto",
                     .description =
                         "un extenso desierto. La arena resbaladiza te dificulta el paso"},
         .english = {.name = "a desert",
                     .description = "a vast desert. The slippery sand makes walking difficult"},
         .steps = {thing<itemData::gen_sand>()}},
        // (9, 7) more desert
        {.x = 9,
         .y = 7,
         .terrain = "desert",
         .spanish = {.name = "más desierto",
                     .description = "más desierto. Sientes que empiezas a perder el rumbo"},
         .english = {.name = "more desert",
                     .description = "more desert. You feel you are losing your way"},
         .steps = {being<creatureData::gen_sandSnake>()}},
        // (9, 8) even more desert
        {.x = 9,
         .y = 8,
         .terrain = "desert",
         .spanish = {.name = "aún más desierto",
                     .description =
                         "aún más desierto. Tienes la impresión de llevar días caminando"},
         .english = {.name = "even more desert",
                     .description = "even more desert. You feel like you've been walking for days"},
         .steps = {thing<itemData::gen_largeDune>()}},
        // (10, 1) the Temple's wall
        {.x = 10,
         .y = 1,
         .terrain = "templeWall",
         .spanish = {.name = "la pared del Templo", .description = "la pared del Templo"},
         .english = {.name = "the Temple's wall", .description = "the Temple's wall"},
         .steps = {}},
        // (10, 2) inside the Temple
        {.x = 10,
         .y = 2,
         .terrain = "templeInside",
         .spanish = {.name = "el interior del Templo",
                     .description = "dentro del Templo. Te adentras en las profundidades del "
                                    "gigantesco edificio. Pasas por delante de mil maravillas, "
                                    "pero solo tienes tiempo para pensar en tu misión"},
         .english =
             {.name = "inside the Temple",
              .description =
                  "inside the Temple. You go into the depths of the enormous building. You pass by "
                  "a thousand marvels, but this is no time to get distracted from your mission"},
         .steps = {thing<itemData::gen_skeleton>(), thing<bookData::gen_voidBottle_417>()}},
        // (10, 3) the Temple's door
        {.x = 10,
         .y = 3,
         .terrain = "mountain",
         .spanish = {.name = "la puerta del Templo",
                     .description = "la entrada del Templo. Titánicas columnas blancas sustentan "
                                    "los bloques lisos y geométricos del edificio. Las escalinatas "
                                    "desembocan en una gran y pesada puerta mecánica"},
         .english =
             {.name = "the Temple's door",
              .description =
                  "the Temple's entrance. Gargantuan columns support the smooth and geometric "
                  "blocks of the building. The stairway ends on a big and heavy mechanical door"},
         .steps = {being<npcData::gen_angel>(), held<upgradeData::gen_templeKey>()}},
        // (10, 4) a sairway
        {.x = 10,
         .y = 4,
         .terrain = "mountain",
         .spanish = {.name = "una escalinata",
                     .description =
                         "la escalinata del Templo. La subida es ardua, incluso con la ayuda del "
                         "motor antigrav. Tu objetivo está cada vez más cerca"},
         .english = {.name = "a sairway",
                     .description =
                         "the stairway to the Temple. The climb is arduous, even with the help of "
                         "the antigrav engine. Your objective is closer by the minute"},
         .steps = {}},
        // (10, 5) the beginning of a trail
        {.x = 10,
         .y = 5,
         .terrain = "mountain",
         .spanish = {.name = "el inicio de un camino",
                     .description = "el inicio de un camino que sube hacia la montaña. Hay "
                                    "escalones tallados directamente en la roca"},
         .english = {.name = "the beginning of a trail",
                     .description = "the beginning of a trail that goes up the Mountain. There are "
                                    "stairs carved directly in the rock"},
         .steps = {}},
        // (10, 6) a barren plain
        {.x = 10,
         .y = 6,
         .terrain = "desert",
         .spanish = {.name = "un páramo", .description = "un páramo de tierra seca"},
         .english = {.name = "a barren plain", .description = "a barren plain of dry land"},
         .steps = {thing<bookData::gen_voidBottle_136>(), being<creatureData::gen_sandSnake>()}},
        // (10, 7) an oasis
        {.x = 10,
         .y = 7,
         .terrain = "desert",
         .spanish =
             {.name = "un oasis",
              .description =
                  "un oasis. El agua brota de la tierra y alimenta a unas frondosas plantas"},
         .english = {.name = "an oasis",
                     .description =
                         "an oasis. Water bursts from the ground and nourishes some lush plants"},
         .steps = {thing<itemData::gen_palmTree>()}},
        // (11, 1) the Temple's wall
        {.x = 11,
         .y = 1,
         .terrain = "templeWall",
         .spanish = {.name = "la pared del Templo", .description = "la pared del Templo"},
         .english = {.name = "the Temple's wall", .description = "the Temple's wall"},
         .steps = {}},
        // (11, 2) the Goddess' room
        {.x = 11,
         .y = 2,
         .terrain = "templeInside",
         .spanish = {.name = "la sala de la Diosa", .description = "una zona"},
         .english = {.name = "the Goddess' room", .description = "a zone"},
         .steps = {has_special_screen(true),
                   associated_special_screen(classes::SpecialScreen::enter_goddess_room)}},
        // (11, 3) the Temple's wall
        {.x = 11,
         .y = 3,
         .terrain = "templeWall",
         .spanish = {.name = "la pared del Templo", .description = "la pared del Templo"},
         .english = {.name = "the Temple's wall", .description = "the Temple's wall"},
         .steps = {}},
        // (11, 4) an overlook
        {.x = 11,
         .y = 4,
         .terrain = "mountain",
         .spanish = {.name = "un mirador",
                     .description = "una balaustrada frente al mar justo al lado del Templo"},
         .english = {.name = "an overlook",
                     .description = "a balustrade overlooking the sea just next to the Temple"},
         .steps = {thing<bookData::gen_voidBottle_62>(), thing<itemData::gen_bigSea>()}},
        // (11, 7) a big skull
        {.x = 11,
         .y = 7,
         .terrain = "desert",
         .spanish = {.name = "una gran calavera",
                     .description = "un cultivo al final del desierto"},
         .english = {.name = "a big skull", .description = "some crops at the end of the desert"},
         .steps = {thing<itemData::gen_bigSkull>(), thing<itemData::gen_sprinklers>(),
                   being<npcData::gen_hermit>(), held<upgradeData::gen_antigrav>()}},
        // (12, 2) the Temple's wall
        {.x = 12,
         .y = 2,
         .terrain = "templeWall",
         .spanish = {.name = "la pared del Templo", .description = "la pared del Templo"},
         .english = {.name = "the Temple's wall", .description = "the Temple's wall"},
         .steps = {}},
    };
    // std::extent_v yields the array's element count from its type. Comparing it with
    // kLandZoneCount at compile time keeps the caller's loop, which relies on that constant,
    // inside the array. For example, 74 rows with the constant left at 73 would not compile.
    static_assert(std::extent_v<decltype(table)> == kLandZoneCount, "one row per land zone");
    // The array decays to a pointer to its first row. Because the storage is static, the pointer
    // stays valid for the rest of the program.
    return table;
}

// The usual idiom for combining visitors. It inherits from every lambda passed in and brings all
// their call operators into one overload set. Braced construction deduces Ts from the lambdas
// through aggregate deduction, which needs C++20, as the designated initialisers in the table
// already do.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Performs one Step on one zone. std::visit calls the lambda that matches the alternative the step
// holds. A visitor must accept every alternative, so adding a new kind of Step to the variant
// without a lambda here fails to compile. Makers are called here, so each generation creates its
// own objects.
void apply(classes::zone& zone, const Step& step, const TerminalSettings& terminalSettings) {
    // The lambdas capture by reference, so they write straight into the zone passed in and read
    // the settings without copying them.
    std::visit(
        Overloaded{
            [&](const Thing& s) { zone.hasItems->push_back(s.make(terminalSettings)); },
            [&](const Being& s) { zone.hasCreatures->push_back(s.make(terminalSettings)); },
            // Free hands are left as they were: they are recounted when the being next
            // takes or drops something.
            [&](const Held& s) {
                // Takes the creature at index 0 of the zone's creature list and appends the new
                // item to its holding list. This relies on the row having placed a being first.
                // zone_at only checks that the list pointer is set, not that the list has an
                // entry. At (1, 2), the lightkeeper is placed and then gets the oil lamp.
                zone.hasCreatures->at(0)->holding.push_back(s.make(terminalSettings));
            },
            [&](const DefenseMod& s) { zone.defenseMod = s.value; },
            [&](const SkillMod& s) { zone.skillMod = s.value; },
            [&](const EnglishLocalizer& s) {
                // Spanish needs no preposition of its own: only English takes the word.
                if (terminalManager::language_of(terminalSettings) ==
                    terminalManager::Language::english)
                    zone.localizer = std::string(s.word);
            },
            [&](const HasSpecialScreen& s) { zone.has_special_screen = s.value; },
            [&](const AssociatedSpecialScreen& s) { zone.associated_special_screen = s.screen; },
        },
        step);
}

// Returns the zone stored at grid[x][y]. It refuses a cell whose handle is empty, or whose item or
// creature list pointer is null, because apply pushes into those lists right away.
classes::zone& zone_at(ZoneGrid& grid, int x, int y) {
    // Indexes x first and then y, matching the [x][y] layout the icon map uses. The int
    // coordinates are cast to std::size_t; the table holds only positive values, so the casts
    // leave them unchanged.
    const auto& cell = grid.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y));
    // Checked before any field of this zone is written, so a bad cell stops generation without
    // touching that zone. Zones from earlier rows keep what was already written to them.
    if (!cell || !cell->hasItems || !cell->hasCreatures) {
        // std::to_string gives each coordinate in decimal. The message names the cell, for example
        // "zone grid cell (7, 7) holds no zone to fill" if the rock's cell were empty.
        throw std::invalid_argument("zone grid cell (" + std::to_string(x) + ", " +
                                    std::to_string(y) + ") holds no zone to fill");
    }
    // Returns a reference to the zone held in the grid itself, so everything the caller writes
    // lands in the map rather than in a copy.
    return *cell;
}

}  // namespace

// Fills the grid the caller passes in and returns the same reference. For each table row in order,
// it finds the zone, sets the terrain, picks the texts for the terminal's language, then runs the
// row's steps. Calling it twice on one grid appends a second set of items and creatures, because
// steps push onto the existing lists.
ZoneGrid& gen_island_zone_map(ZoneGrid& newZoneMap, const TerminalSettings& terminalSettings) {
    // The table is built on the first call to zone_table, so the first generation also pays for
    // building every row.
    const ZoneRow* table = zone_table();
    // An index loop bounded by kLandZoneCount, which the static_assert ties to the table's real
    // length.
    for (std::size_t i = 0; i < kLandZoneCount; ++i) {
        const ZoneRow& row = table[i];
        // Throws std::invalid_argument when this row's cell holds no usable zone; the zones of all
        // earlier rows have already been filled by then.
        classes::zone& zone = zone_at(newZoneMap, row.x, row.y);
        // Terrain does not depend on language. It is written for every row, before the texts and
        // steps.
        zone.terrain = std::string(row.terrain);
        // in_language receives the settings and both text pairs and returns a pointer to a name
        // and description pair. Only when that pointer is non-null are the zone's name and
        // description replaced; otherwise the zone keeps the texts it already had.
        if (const auto* words =
                terminalManager::in_language(terminalSettings, row.spanish, row.english)) {
            // Copies from the table's string_views into strings the zone owns, so the zone does
            // not depend on the table's storage.
            zone.name = std::string(words->name);
            zone.description = std::string(words->description);
        }
        // Steps run in the row's listed order. At (3, 2), that means the dagger and the tent go on
        // the floor first, then the thief is placed, and then the radiation shield goes into the
        // thief's hands.
        for (const Step& step : row.steps) apply(zone, step, terminalSettings);
    }
    // The same grid object that came in, now filled, is returned so the call can be used directly
    // in an expression.
    return newZoneMap;
}

}  // namespace zoneMapData
