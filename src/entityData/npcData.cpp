/*
 * Builds the island's characters from one static table. Each Character value is the index of a row
 * that holds combat stats, a dialogue type and the Spanish and English texts. Each public gen_
 * function calls make, which reads its row and constructs a new classes::npc from the stats. make
 * then applies the texts of the language the terminal settings select, and last any map zone. Rows
 * must stay in enum order, because the enum value is the array index; the compile-time check only
 * compares counts. Each dialogue list follows the index layout of its type, so a line's position
 * in the list decides when it is said.
 */
#include "entityData/npcData.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "entityData/entityText.hpp"

namespace npcData {

namespace {

using entityText::es_feminine;
using entityText::es_masculine;
using terminalManager::TerminalSettings;

// Every character this module makes, in the order of the rows below.
enum class Character : std::size_t {
    // The underlying type is std::size_t, so make can turn a value straight into an array index.
    // The first value is 0, and each later value is one more than the one above it, so every value
    // is the index of its row in row(): scarecrow reads rows[0].
    scarecrow,
    // Index 1. Of the trade rows, this is the only one that passes a talk count of 2.
    witch,
    // Index 2. This is one of the three type 3 rows, together with the two doctors.
    nurse,
    // Index 3. This is the only character whose zone is stored in the per-language texts. In a
    // language the catalogue doesn't know, make gives her no zone.
    mapmaker,
    // Index 4. This is a type 0 row with four lines in each language.
    lightkeeper,
    // Index 5. The thief and the oracle are the only rows with four hands.
    thief,
    // Index 6. Health, power, defense, skill, perception and hands are the same as in the botanist
    // and historian rows. Only the dialogue fields differ.
    zoologist,
    // Index 7. This is a trade row with a talk count of 3.
    botanist,
    // Index 8. This is a trade row with a talk count of 3, and its wanted noun contains a digit.
    historian,
    // Index 9. This row has the highest power in the table, 20, and its talk count is 4.
    blacksmith,
    // Index 10. This is a type 0 row with four lines in each language.
    fighter,
    // Index 11. This row has the longest dialogue lists: eighteen lines in each language.
    champion,
    // Index 12. This is one of the two rows whose zone is set for the whole row, not per language.
    artist,
    // Index 13. This row has the lowest maximum health in the table, 3.
    king,
    // Index 14. This is the other row with a row-wide zone, {11, 7}.
    servant,
    // Index 15. This is the only type 2 row, so it is the only character that hands over a gift
    // without asking for anything.
    hermit,
    // Index 16. This is a trade row with a talk count of 4, like the blacksmith.
    oracle,
    // Indices 17 and 18 belong to the two doctor rows. Their stats, names and keywords are
    // identical; only the descriptions and the first two lines differ.
    doctor_1,
    doctor_2,
    // Index 19, the last real row.
    angel,
    // This is not a character. Its value, 20, equals the number of members above it, and the
    // static_assert in row() compares it with the table's length. Passing count itself to row()
    // would index past the last row.
    count
};

// English characters are "he", "she" or "it"; the rest is the regular set.
classes::NameForms en_character(std::string noun, std::string pronoun,
                                std::string indefinite = "a") {
    // Between English characters only the noun, the pronoun and the indefinite word change; the
    // other four parts are the same literals for all of them. The arguments arrive by value and
    // are moved into the result. Example: en_character("Oracle", "he", "an") produces the parts
    // "Oracle", "the", "an", "", "'s", "he", "at the".
    return {std::move(noun), "the", std::move(indefinite), "", "'s", std::move(pronoun), "at the"};
}

// One language's texts of a character.
struct NpcTexts {
    // make passes these to entityText::set_texts, which applies them to the new npc. English names
    // come from en_character, and Spanish names from es_masculine or es_feminine. The keyword list
    // can be longer than two entries: the Spanish hermit has six, with and without accents.
    entityText::Texts texts;                     // name forms, keywords and description
    // These are views into string literals, which live for the whole program, so the static table
    // can hold them; make copies them into the npc's own list. The list's length has to fit the
    // layout of the row's dialogueType described above row().
    std::vector<std::string_view> dialogueList;  // its lines, laid out for its dialogue type
    // Rows that leave this field out keep "none". The hermit is an example: he gives something but
    // asks for nothing. Every trade row sets both items in both languages, each noun in that
    // language.
    std::string_view wanted_item = "none";       // lower-cased noun of the thing it asks for
    // The talk, heal and map rows leave this field as "none", because their layouts have no gift
    // line.
    std::string_view gift_item = "none";         // lower-cased noun of the thing it gives
    // A zone that only a character speaking this language marks (the mapmaker).
    std::optional<classes::Coordinates> zone_to_discover = std::nullopt;
};

// Holds everything make needs for one character. The stats go straight to the npc constructor, and
// only one language's texts are applied. Rows are written with C++20 designated initializers,
// which must follow this field order. Any field a row leaves out takes the default written here.
struct NpcRow {
    // Across the table this ranges from 3 (the king) to 100 (the two doctors).
    int maxHealth;              // the most health it can have; it starts at full health
    // The highest is the blacksmith's 20, then the angel's 16. The hermit has the lowest, 1.
    int power;                  // attack value
    // Both doctors have 100. Every other row is at 7 or below.
    int defense;                // defence value
    // The hermit's 100 is the highest in the table, then the blacksmith's 20 and the angel's 13.
    int skill;                  // compared when the player steals from it
    // The angel's 20 is the highest. Every other row lies between 2 and 10.
    int perception;             // compared when the player flees from it
    // Most rows have two. The doctors have three, and the thief and the oracle have four.
    int number_of_hands;        // hands for holding things, its gift among them
    // Only the scarecrow row is "violent"; the other nineteen rows are "neutral". It is stored as
    // a view here, and make turns it into a std::string.
    std::string_view attitude;  // "violent" characters attack on sight
    // Seven rows use type 0, six use type 1, one uses type 2 (the hermit), three use type 3 and
    // three use type 4.
    int dialogueType;           // 0 talks, 1 trades, 2 gives, 3 heals, 4 marks the map
    // Every type 0 row passes 1, and the trade and gift rows pass 2 to 4. Example: the thief
    // passes 3, so T is 4, and its six lines are [0] gift gone, [1] and [2] talk, [3] request, [4]
    // exchange and [5] closing.
    int talk_times_for_action;  // as passed; the class adds one for types 1 and 2
    // make reads only one of these two fields: whichever entityText::in_language selects for the
    // terminal settings.
    NpcTexts spanish;           // texts in Spanish
    NpcTexts english;           // texts in English
    // The zone the character marks in every language, even in one the catalogue
    // doesn't know (the artist and the servant).
    std::optional<classes::Coordinates> zone_in_any_language = std::nullopt;
};

// The doctors share what they say once they are tending to the player.
constexpr std::string_view doctorWellEs = "Me alegra verte bien. Sigue así.";
// Both doctor lists place these lines at [2] and [3]. Type 3 with T = 3 reads [T-1] for an unhurt
// player and [T] once the player is healed, so the line for being well must come before the
// healing line.
constexpr std::string_view doctorHealingEs =
    "Ya he reparado tus sistemas. Intenta no volver a hacerte daño.";
// The English pair keeps the same order as the Spanish pair: the line for being well first, the
// healing line second.
constexpr std::string_view doctorWellEn = "I'm glad to see you well. Keep it that way.";
constexpr std::string_view doctorHealingEn =
    "I have repaired your systems. Try not to get hurt again.";

// Lines by dialogue type (T is talk_times_for_action once made):
//   0: said in order, the last one repeats;
//   1: [0] gift gone at the exchange, [1..T-2] talk, [T-1] request, [T] exchange, then closing;
//   2: [0] gift gone, [1..T-2] talk, [T-1] gift, then closing;
//   3: [0..T-2] talk, [T-1] player unhurt, [T] player healed;
//   4: [0..T-2] talk, [T-1] zone already known, [T] zone marked, then closing.
const NpcRow& row(Character character) {
    // This is a function-local static, so it is built once, on the first call; since C++11 that
    // initialization is thread-safe. It lasts for the rest of the program, so the reference that
    // row() returns stays valid. Its order must match Character, because the row is found by the
    // enum's value.
    static const NpcRow rows[] = {
        // gen_scarecrow: never placed; its English list is shorter on purpose.
        {.maxHealth = 10,
         .power = 2,
         .defense = 2,
         .skill = 1,
         .perception = 3,
         .number_of_hands = 2,
         .attitude = "violent",
         .dialogueType = 0,
         .talk_times_for_action = 1,
         .spanish = {.texts = {.name = es_masculine("Espantapájaros"),
                               .keywords = {"espantapajaros", "espantajo"},
                               .description = "Su misión es vigilar las lechugas."},
                     .dialogueList = {"¡Hola! Soy el Espantapájaros.", "¿Qué tal te va el día?",
                                      "Aquí estoy, vigilando estas lechugas.",
                                      "Espero que hoy no vengan pájaros a molestar."}},
         .english = {.texts = {.name = en_character("Scarecrow", "it"),
                               .keywords = {"scarecrow", ""},
                               .description = "Its mission is to guard the vegetables."},
                     .dialogueList = {"Hello! I am the Scarecrow.",
                                      "Hmph. Do you expect me to keep speaking English? That "
                                      "doesn't come for free, you know."}}},
        // gen_witch: never placed; her lists keep the plea, request and reward at
        // [0], [1] and [2], which don't fit the trade layout.
        {.maxHealth = 10,
         .power = 5,
         .defense = 3,
         .skill = 6,
         .perception = 10,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 1,
         .talk_times_for_action = 2,
         .spanish = {.texts = {.name = es_feminine("vieja bruja"),
                               .keywords = {"bruja", "vieja"},
                               .description = "Más te vale andarte con cuidado, o te echará "
                                              "un maleficio."},
                     .dialogueList = {"Hola, jovencito. ¿Ayudarías a una pobre anciana? Necesito "
                                      "un ojo de rana para mis pociones.",
                                      "Tráeme un ojo de rana, anda.",
                                      "¡Veo que tienes el ojo de rana! Dámelo. Toma este palo "
                                      "como recompensa.",
                                      "No es gran cosa, lo sé, pero así está la economía."},
                     .wanted_item = "ojo de rana",
                     .gift_item = "palo"},
         .english = {.texts = {.name = en_character("old witch", "she", "an"),
                               .keywords = {"witch", ""},
                               .description = "If you are not careful, she will put a spell on "
                                              "you."},
                     .dialogueList = {"Hello, youngster. Would you help a poor old woman? I need "
                                      "a frog eye for my potions.",
                                      "Bring me a frog eye, will you?",
                                      "I see you have the frog eye! Give it here. Take this stick "
                                      "as a reward.",
                                      "Now I can brew my love potion and win over the witch on "
                                      "the hill.",
                                      "I've been after her for so many years."},
                     .wanted_item = "frog eye",
                     .gift_item = "stick"}},
        // gen_nurse: never placed.
        {.maxHealth = 10,
         .power = 5,
         .defense = 3,
         .skill = 6,
         .perception = 10,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 3,
         .talk_times_for_action = 3,
         .spanish = {.texts = {.name = es_feminine("enfermera"),
                               .keywords = {"enfermera", ""},
                               .description = "Puede curar tus heridas."},
                     .dialogueList = {"Me dedico a curar a los heridos.",
                                      "Ven a verme cuando necesites mis servicios.",
                                      "Me alegra que estés bien y no necesites cuidados.",
                                      "¡Madre mía, cómo te has puesto! Ya está, te he curado. "
                                      "Ten más cuidado la próxima vez."}},
         .english = {.texts = {.name = en_character("nurse", "she", "an"),
                               .keywords = {"nurse", ""},
                               .description = "She can heal your wounds."},
                     .dialogueList = {"I devote myself to healing the wounded.",
                                      "Come to me whenever you need my services.",
                                      "I'm glad you're well and need no care.",
                                      "Oh dear, look at the state of you! There, I've healed "
                                      "you. Be more careful next time."}}},
        // gen_mapmaker: never placed; the zone comes with her texts.
        {.maxHealth = 10,
         .power = 5,
         .defense = 3,
         .skill = 6,
         .perception = 10,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 4,
         .talk_times_for_action = 3,
         .spanish = {.texts = {.name = es_feminine("mapeadora"),
                               .keywords = {"mapeadora", ""},
                               .description = "Te mostrará adónde ir."},
                     .dialogueList = {"¡Buenas tardes!",
                                      "¿Quieres que te señale un lugar en el mapa?",
                                      "Vaya, veo que ya conoces el lugar.",
                                      "Ahí lo tienes, marcado en tu mapa.",
                                      "Espero que disfrutes del camino hasta allí.",
                                      "Si vas, ¡mándame una foto!"},
                     .zone_to_discover = classes::Coordinates{6, 4}},
         .english = {.texts = {.name = en_character("mapmaker", "she"),
                               .keywords = {"mapmaker", ""},
                               .description = "She will show you where to go."},
                     .dialogueList = {"Good afternoon!", "Shall I point out a place on your map?",
                                      "Oh, I see you already know the place.",
                                      "There it is, marked on your map.",
                                      "I hope you enjoy getting there.",
                                      "If you go, send me a photo!"},
                     .zone_to_discover = classes::Coordinates{6, 4}}},
        // gen_lightkeeper
        {.maxHealth = 5,
         .power = 2,
         .defense = 1,
         .skill = 1,
         .perception = 2,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 0,
         .talk_times_for_action = 1,
         .spanish = {.texts = {.name = es_masculine("Farero"),
                               .keywords = {"farero", ""},
                               .description = "Es alto y delgado, con el cuerpo hecho de finas "
                                              "chapas de metal. Su rostro muestra una "
                                              "preocupación constante."},
                     .dialogueList = {"¡Menos mal, estás vivo! Temía que el agua del mar te "
                                      "hubiera estropeado. Anoche te vi caer del cielo dentro de "
                                      "una estrella fugaz, y la marea tuvo a bien traerte aquí.",
                                      "Bienvenido a la Isla. ¿Tienes nombre? Yo soy el Farero. "
                                      "Aquí todos nos llamamos por lo que somos.",
                                      "Supongo que tú deberías ser el Náufrago, al menos hasta que "
                                      "encuentres un nombre propio.",
                                      "Al llegar murmurabas algo sobre la Diosa, que vive en su "
                                      "Templo, en lo alto de la Montaña. ¿Es ella la razón por la "
                                      "que has venido?"}},
         .english = {.texts = {.name = en_character("Lightkeeper", "he"),
                               .keywords = {"lightkeeper", "keeper"},
                               .description = "He is tall and slim, his body made of thin sheet "
                                              "metal. His face shows constant worry."},
                     .dialogueList = {"Thank goodness, you're alive! I feared the sea water had "
                                      "ruined you. Last night I saw you fall from the sky inside "
                                      "a shooting star, and the tide kindly washed you up here.",
                                      "Welcome to the Island. Do you have a name? I am the "
                                      "Lightkeeper. Everyone here is named after what they are.",
                                      "I suppose you should be the Castaway, at least until you "
                                      "find a name of your own.",
                                      "When you washed up you murmured something about the "
                                      "Goddess, who lives in her Temple at the top of the "
                                      "Mountain. Is she why you came?"}}},
        // gen_thief
        {.maxHealth = 5,
         .power = 4,
         .defense = 1,
         .skill = 5,
         .perception = 2,
         .number_of_hands = 4,
         .attitude = "neutral",
         .dialogueType = 1,
         .talk_times_for_action = 3,
         .spanish = {.texts = {.name = es_masculine("Ladrón"),
                               .keywords = {"ladron", ""},
                               .description = "Esconde un cuerpo rechoncho bajo un gran sombrero "
                                              "y una capa negra, de la que asoman varios brazos "
                                              "neumáticos parecidos a tentáculos."},
                     .dialogueList = {"¡Mi candil, por fin! Toma, tu recompensa... ¿Dónde está? "
                                      "Ha desaparecido. Vaya, vaya: han superado al maestro.",
                                      "Así que eres nuevo por aquí. En esta Isla se sobrevive "
                                      "luchando por uno mismo... o luchando para mí, con la "
                                      "esperanza de algo más.",
                                      "¿Conoces al Farero? Tiene un candil precioso que me "
                                      "encantaría añadir a mi colección. Róbaselo; cómo lo hagas "
                                      "no es asunto mío.",
                                      "¿Me traes el candil del Farero? Te prometo una recompensa "
                                      "como es debido.",
                                      "¡Ah, el candil! Magnífico. Un trato es un trato: aquí "
                                      "tienes el premio prometido.",
                                      "Con eso podrás cruzar la Zona Ionizada. Buena suerte."},
                     .wanted_item = "candil",
                     .gift_item = "escudo de radiación"},
         .english = {.texts = {.name = en_character("Thief", "he"),
                               .keywords = {"thief", ""},
                               .description = "He hides a plump body under a big hat and a black "
                                              "cloak, from which several tentacle-like pneumatic "
                                              "arms stick out."},
                     .dialogueList = {"My lamp, at last! Here, your reward... Where is it? Gone. "
                                      "Well, well: the master has been outdone.",
                                      "So you're new around here. On this Island you survive by "
                                      "fighting for yourself... or by fighting for me, in the "
                                      "hope of something more.",
                                      "Have you met the Lightkeeper? He owns a fine oil lamp I'd "
                                      "love to add to my collection. Steal it; how you do it is "
                                      "none of my business.",
                                      "Will you bring me the Lightkeeper's lamp? I promise you a "
                                      "proper reward.",
                                      "Ah, the lamp! Splendid. A deal is a deal: here is the "
                                      "prize I promised you.",
                                      "With that you can cross the Ionized Zone. Good luck."},
                     .wanted_item = "oil lamp",
                     .gift_item = "radiation shield"}},
        // gen_zoologist
        {.maxHealth = 5,
         .power = 4,
         .defense = 2,
         .skill = 6,
         .perception = 3,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 0,
         .talk_times_for_action = 1,
         .spanish = {.texts = {.name = es_masculine("Zoólogo"),
                               .keywords = {"zoologo", ""},
                               .description = "Es alto, con forma de caja y pintado de azul. No "
                                              "tiene cara, pero en su parte frontal parpadean "
                                              "decenas de luces."},
                     .dialogueList = {"¿Te has cruzado con algún ionoinsecto? Son criaturas "
                                      "curiosas, fundamentalmente distintas de los de mi especie.",
                                      "Viven poco, pero pueden copiarse a sí mismos, y sus cuerpos "
                                      "son complejos de un modo muy distinto al nuestro. Me "
                                      "pregunto por qué la Diosa los hizo así.",
                                      "Perdona, no me he presentado: soy el Zoólogo. Mi hermana y "
                                      "yo estudiamos la vida orgánica de la Isla; ella investiga "
                                      "al sur de aquí.",
                                      "Te ruego que trates a esas criaturas con cuidado. La vida "
                                      "orgánica es frágil."}},
         .english = {.texts = {.name = en_character("Zoologist", "he"),
                               .keywords = {"zoologist", ""},
                               .description = "He is tall, box-shaped and painted blue. He has "
                                              "no face, but dozens of lights blink on his front."},
                     .dialogueList = {"Have you come across any ionoinsects? Curious creatures, "
                                      "fundamentally unlike my own kind.",
                                      "Their lives are short, but they can copy themselves, and "
                                      "their bodies are complex in a way quite unlike ours. I "
                                      "wonder why the Goddess made them so.",
                                      "Forgive me, I haven't introduced myself: I am the "
                                      "Zoologist. My sister and I study the organic life of the "
                                      "Island; she does her research south of here.",
                                      "Please treat such creatures with care. Organic life is "
                                      "fragile."}}},
        // gen_botanist
        {.maxHealth = 5,
         .power = 4,
         .defense = 2,
         .skill = 6,
         .perception = 3,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 1,
         .talk_times_for_action = 3,
         .spanish = {.texts = {.name = es_feminine("Botánica"),
                               .keywords = {"botanica", ""},
                               .description = "Muchas luces parpadean donde debería estar su "
                                              "cara. Su largo cuerpo rojo se desplaza sobre "
                                              "cadenas de oruga."},
                     .dialogueList = {"¡Qué hoja tan maravillosa! Quería darte algo a cambio, "
                                      "pero no sé dónde lo he puesto... ¡Cuánto lo siento!",
                                      "¡Hola, hola! ¿De dónde vienes? ¿Qué te parece mi preciosa "
                                      "Isla? ¿Cómo? ¿Que has venido a matar a la Diosa, y no de "
                                      "turismo?",
                                      "Bueno, si en tus violentos viajes te topas con alguna "
                                      "planta llamativa, tráemela. Yo prefiero admirar las cosas "
                                      "antes que quemarlas.",
                                      "¿Has encontrado ya alguna planta interesante? En la "
                                      "Marisma, al oeste, crece de todo.",
                                      "¡Oh! ¡Una hoja dorada! ¿Dónde la has encontrado? Toma "
                                      "esto, en agradecimiento. ¡Disfruta explorando!",
                                      "Nunca se sabe lo que esconden los lugares más remotos. ¡Es "
                                      "toda una aventura!"},
                     .wanted_item = "hoja dorada",
                     .gift_item = "cadenas de oruga"},
         .english = {.texts = {.name = en_character("Botanist", "she"),
                               .keywords = {"botanist", ""},
                               .description = "Many lights blink where her face should be. Her "
                                              "long red body moves on tank treads."},
                     .dialogueList = {"What a marvellous leaf! I meant to give you something in "
                                      "return, but I can't find where I put it... I'm so sorry!",
                                      "Hello, hello! Where are you from? What do you think of my "
                                      "lovely Island? What? You came to kill the Goddess, not to "
                                      "sightsee?",
                                      "Well, if you come across any striking plant on your "
                                      "violent travels, bring it to me. I'd rather admire things "
                                      "than burn them.",
                                      "Have you found an interesting plant yet? All kinds of "
                                      "things grow in the Marsh, to the west.",
                                      "Oh! A golden leaf! Where did you find it? Take this as a "
                                      "thank-you. Enjoy exploring!",
                                      "You never know what the remotest places hold. It's quite "
                                      "an adventure!"},
                     .wanted_item = "golden leaf",
                     .gift_item = "tank treads"}},
        // gen_historian
        {.maxHealth = 5,
         .power = 4,
         .defense = 2,
         .skill = 6,
         .perception = 3,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 1,
         .talk_times_for_action = 3,
         .spanish = {.texts = {.name = es_feminine("Historiadora"),
                               .keywords = {"historiadora", "h"},
                               .description = "Muchas lentes adornan lo que tomas por su cara. Su "
                                              "ligero cuerpo flota sobre cuatro rotores "
                                              "magnéticos."},
                     .dialogueList = {"Gracias por la botella. Te daría la clave para leerla, "
                                      "pero parece que ya la has conseguido por tu cuenta.",
                                      "Vienes del otro lado de la Zona Ionizada, ¿verdad? ¿Has "
                                      "visto allí alguna botella de vacío como las de mi "
                                      "colección?",
                                      "Yo no puedo atravesar la barrera radiactiva, pero deseo "
                                      "muchísimo esa botella. Si me la traes, podría enseñarte a "
                                      "leerla.",
                                      "¿Me traerás la botella de vacío 3, la del otro lado de la "
                                      "Zona Ionizada?",
                                      "¡Una botella de vacío nueva! ¡Qué maravilla! Toma, esta es "
                                      "la clave que las decodifica.",
                                      "Las botellas son la forma más densa de almacenar "
                                      "información: los datos se escriben directamente en la "
                                      "estructura del espacio."},
                     .wanted_item = "botella de vacío 3",
                     .gift_item = "clave decodificadora"},
         .english = {.texts = {.name = en_character("Historian", "she"),
                               .keywords = {"historian", ""},
                               .description = "Many lenses adorn what you take to be her face. "
                                              "Her light body floats on four magnetic rotors."},
                     .dialogueList = {"Thank you for the bottle. I would give you the key to "
                                      "read it, but it seems you have already obtained it on "
                                      "your own.",
                                      "You come from beyond the Ionized Zone, don't you? Have you "
                                      "seen a void bottle over there, like the ones in my "
                                      "collection?",
                                      "I cannot cross the radioactive barrier, but I badly want "
                                      "that bottle. If you bring it to me, I could teach you to "
                                      "read it.",
                                      "Will you bring me void bottle 3, the one from the far side "
                                      "of the Ionized Zone?",
                                      "A new void bottle! How wonderful! Here, this is the key "
                                      "that decodes them.",
                                      "The bottles are the densest way to store information: the "
                                      "data is written straight into the structure of space."},
                     .wanted_item = "void bottle 3",
                     .gift_item = "decoder key"}},
        // gen_blacksmith
        {.maxHealth = 10,
         .power = 20,
         .defense = 4,
         .skill = 20,
         .perception = 4,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 1,
         .talk_times_for_action = 4,
         .spanish = {.texts = {.name = es_masculine("Herrero"),
                               .keywords = {"herrero", ""},
                               .description = "Una maraña de cables enrollados en tubos de metal "
                                              "ligero, sin carcasa. No parece tan fuerte como "
                                              "exige su oficio, pero se mueve con seguridad y "
                                              "experiencia."},
                     .dialogueList = {"Gracias por el arma. Siento no tener nada que ofrecerte "
                                      "que no tengas ya.",
                                      "Lo siento, estoy ocupado.",
                                      "¿Qué quieres? ¿Matar a la Diosa? Eso es una locura. Nadie "
                                      "puede matarla.",
                                      "Pensándolo mejor, quizá sea el desafío que necesito. No "
                                      "puedo empezar de cero, pero este prototipo podría servir "
                                      "de base si tuviera algo más.",
                                      "Tráeme un arma poderosa de verdad, digna de una campeona, "
                                      "y terminaré el prototipo para ti.",
                                      "Trae acá. Sí, servirá. Yo cumplo mi parte del trato: aquí "
                                      "tienes el resultado. Con esto podrás destruir a la Diosa.",
                                      "¿Seguro que quieres hacer esto?"},
                     .wanted_item = "espada de la campeona",
                     .gift_item = "prototipo de espada"},
         .english = {.texts = {.name = en_character("Blacksmith", "he"),
                               .keywords = {"blacksmith", "smith"},
                               .description = "A tangle of cables wound around light metal "
                                              "tubes, with no casing. He doesn't look as strong "
                                              "as his trade demands, but he moves with "
                                              "confidence and experience."},
                     .dialogueList = {"Thanks for the weapon. I'm sorry I have nothing to offer "
                                      "you that you don't already have.",
                                      "Sorry, I'm busy.",
                                      "What do you want? To kill the Goddess? That's madness. "
                                      "Nobody can kill her.",
                                      "On second thought, it might be the challenge I need. I "
                                      "can't start from nothing, but this prototype could serve "
                                      "as a base if I had something more.",
                                      "Bring me a truly powerful weapon, one fit for a champion, "
                                      "and I'll finish the prototype for you.",
                                      "Hand it over. Yes, this will do. I keep my side of the "
                                      "deal: here is the result. With this you can destroy the "
                                      "Goddess.",
                                      "Are you sure you want to do this?"},
                     .wanted_item = "champion's sword",
                     .gift_item = "prototype sword"}},
        // gen_fighter
        {.maxHealth = 7,
         .power = 5,
         .defense = 4,
         .skill = 1,
         .perception = 2,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 0,
         .talk_times_for_action = 1,
         .spanish = {.texts = {.name = es_feminine("Luchadora"),
                               .keywords = {"luchadora", ""},
                               .description = "Salta de un lado a otro llena de energía; sus pies "
                                              "apenas tocan el suelo. Sus puños teledirigidos "
                                              "flotan a su alrededor."},
                     .dialogueList = {"¡Mi sueño es derrotar a la Campeona! Entreno día y noche "
                                      "para arrebatarle el título.",
                                      "Si piensas enfrentarte a la Diosa, antes practica contra "
                                      "la Campeona en el Coliseo: es la más fuerte de aquí. Hasta "
                                      "que yo la supere, claro.",
                                      "Al Rey no le gustan los combates del Coliseo, pero todo el "
                                      "mundo sabe que es un blando y nadie le hace caso.",
                                      "¡Nunca dejes de luchar!"}},
         .english = {.texts = {.name = en_character("Fighter", "she"),
                               .keywords = {"fighter", ""},
                               .description = "She leaps about full of energy, her feet hardly "
                                              "touching the ground. Her remote-controlled fists "
                                              "float around her."},
                     .dialogueList = {"My dream is to defeat the Champion! I train day and night "
                                      "to take her title.",
                                      "If you mean to face the Goddess, practise against the "
                                      "Champion at the Colosseum first: she's the strongest "
                                      "around here. Until I surpass her, that is.",
                                      "The King opposes the fights at the Colosseum, but everyone "
                                      "knows he's soft and nobody takes him seriously.",
                                      "Never stop fighting!"}}},
        // gen_champion
        {.maxHealth = 10,
         .power = 4,
         .defense = 2,
         .skill = 8,
         .perception = 6,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 0,
         .talk_times_for_action = 1,
         .spanish = {.texts = {.name = es_feminine("Campeona"),
                               .keywords = {"campeón", "campeon"},
                               .description = "Una enorme mole de metal sostenida por dos piernas "
                                              "hechas de luz. Sus brazos, de la misma naturaleza, "
                                              "son anchos como columnas."},
                     .dialogueList = {"...", "...", "¿Qué miras?", "Lucha conmigo.",
                                      "Todos vienen a luchar. No sé qué esperan ganar.",
                                      "Soy la Campeona de la Diosa. La más fuerte.",
                                      "Todos dicen que soy la más fuerte. Así que tengo que "
                                      "luchar.",
                                      "Creen que soy tonta. No me importa. Cuando lucho, están "
                                      "contentos conmigo.",
                                      "¿Luchamos?", "¿No has venido a luchar conmigo?",
                                      "¡A luchar!",
                                      "Sin luchar no sería nadie. No valgo para otra cosa.",
                                      "Soy grande y fuerte. No sé hacer nada más.",
                                      "¿Qué haría yo sin el Coliseo? ¿Para qué serviría?",
                                      "Tengo mi espada y mi sitio. Si me fuera, no me quedaría "
                                      "nada. Así que me quedo.",
                                      "¿Y tú qué tienes? ¿Qué tiene un Náufrago?",
                                      "Luchemos de una vez.",
                                      "Si no has venido a luchar, no me hagas perder el tiempo."}},
         .english = {.texts = {.name = en_character("Champion", "she"),
                               .keywords = {"champion", ""},
                               .description = "A huge metal bulk carried on two legs made of "
                                              "light. Her arms, of the same kind, are as wide as "
                                              "pillars."},
                     .dialogueList = {"...", "...", "What are you looking at?", "Fight me.",
                                      "Everyone comes to fight. I don't know what they hope to "
                                      "gain.",
                                      "I am the Goddess's Champion. The strongest.",
                                      "Everyone says I'm the strongest. So I must fight.",
                                      "They think I'm dim. I don't mind. When I fight, they're "
                                      "pleased with me.",
                                      "Shall we fight?", "Didn't you come to fight me?", "Fight!",
                                      "Without fighting I would be nobody. I'm worth nothing "
                                      "else.",
                                      "I am big and strong. I know nothing else.",
                                      "What would I do without the Colosseum? What use would I "
                                      "be?",
                                      "I have my sword and my place. If I left, I'd have "
                                      "nothing. So I stay.",
                                      "And what do you have? What does a Castaway have?",
                                      "Let's fight, then.",
                                      "If you didn't come to fight, don't waste my time."}}},
        // gen_artist: marks the Colosseum.
        {.maxHealth = 5,
         .power = 2,
         .defense = 1,
         .skill = 1,
         .perception = 2,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 4,
         .talk_times_for_action = 3,
         .spanish = {.texts = {.name = es_masculine("Artista"),
                               .keywords = {"artista", ""},
                               .description = "Corre a cuatro patas tan deprisa como se alza "
                                              "sobre sus largas piernas para escrutar el paisaje "
                                              "con su media docena de ojos. Nunca parece "
                                              "detenerse."},
                     .dialogueList = {"¡Qué hermosa es la Isla! Me considero afortunado de poder "
                                      "apreciarla entera.",
                                      "Antes yo era como el Zoólogo, pero esa vida se acabó. Ya no "
                                      "puedo mirar el mundo sin añadirle algo nuevo.",
                                      "Algún día me gustaría ir al Coliseo a pintar a los "
                                      "luchadores. ¿Conoces el lugar?",
                                      "Algún día me gustaría ir al Coliseo a pintar a los "
                                      "luchadores. Mira, te marco dónde está, por si tú también "
                                      "quieres ir.",
                                      "Pero antes tengo que terminar mi obra actual. ¡Que la "
                                      "Diosa me inspire!",
                                      "He pintado varios cuadros para mi mecenas, el Rey, pero el "
                                      "que me ocupa ahora es para mí. De vez en cuando viene bien "
                                      "trabajar para uno mismo."}},
         .english = {.texts = {.name = en_character("Artist", "he", "an"),
                               .keywords = {"artist", ""},
                               .description = "He runs on all fours as quickly as he rises on "
                                              "his long legs to scan the landscape with his half "
                                              "dozen eyes. He never seems to stop."},
                     .dialogueList = {"How beautiful the Island is! I count myself lucky to "
                                      "appreciate all of it.",
                                      "I used to be like the Zoologist, but that life is over. I "
                                      "can no longer watch the world without adding something "
                                      "new to it.",
                                      "One day I'd like to go to the Colosseum to paint the "
                                      "fighters. Do you know the place?",
                                      "One day I'd like to go to the Colosseum to paint the "
                                      "fighters. Here, let me show you where it is, in case you "
                                      "want to go too.",
                                      "But first I must finish my current work. May the Goddess "
                                      "inspire me!",
                                      "I have painted several pictures for my patron, the King, "
                                      "but the one keeping me busy now is for myself. Working for "
                                      "yourself is good now and then."}},
         .zone_in_any_language = classes::Coordinates{1, 8}},
        // gen_king
        {.maxHealth = 3,
         .power = 2,
         .defense = 1,
         .skill = 1,
         .perception = 2,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 0,
         .talk_times_for_action = 1,
         .spanish = {.texts = {.name = es_masculine("Rey"),
                               .keywords = {"rey", ""},
                               .description = "Viste lujosas telas de colores y, sobre su pequeña "
                                              "cabeza ovalada, una reluciente corona hecha de "
                                              "alambre."},
                     .dialogueList = {"¡Soy el Rey de la Isla! Todo cuanto hay bajo la Luna rota "
                                      "me pertenece, digan lo que digan los ingenuos.",
                                      "Admira mi colección, la mejor de una Isla que es toda mía. "
                                      "Mi Súbdito incluido... aunque, ¿dónde se habrá metido?",
                                      "¿Otros súbditos que huyeron de mí? No sé de qué me hablas. "
                                      "Mentiras y tonterías: nada escapa a la mano de un Rey.",
                                      "¿Matar a la Diosa? ¡Ja, ja, ja! Pues buena suerte con eso.",
                                      "No, en serio, suerte. Yo mismo lo intenté hace mucho, pues "
                                      "nadie está por encima de mi soberanía, y ni siquiera yo "
                                      "pude matarla. Sigo siendo el mejor, eso sí.",
                                      "La verdad, esto es un poco aburrido."}},
         .english = {.texts = {.name = en_character("King", "he"),
                               .keywords = {"king", ""},
                               .description = "He wears luxurious coloured cloth and, on his "
                                              "small oval head, a shiny crown made of wire."},
                     .dialogueList = {"I am the King of the Island! Everything beneath the broken "
                                      "Moon is mine, whatever naive people may say.",
                                      "Admire my collection, the finest on an Island that is all "
                                      "mine. My Servant included... though where has he gone "
                                      "off to?",
                                      "Other servants who ran away from me? I don't know what you "
                                      "mean. Lies and nonsense: nothing escapes a King's hand.",
                                      "Kill the Goddess? Ha, ha, ha! Well, good luck with that.",
                                      "No, really, good luck. I tried it myself long ago, since "
                                      "nobody stands above my sovereignty, and not even I could "
                                      "kill her. I'm still the best, mind you.",
                                      "Honestly, this is a bit boring."}}},
        // gen_servant: marks the zone where the Jester, now the Hermit, lives.
        {.maxHealth = 5,
         .power = 3,
         .defense = 2,
         .skill = 1,
         .perception = 3,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 4,
         .talk_times_for_action = 3,
         .spanish = {.texts = {.name = es_masculine("Súbdito"),
                               .keywords = {"subdito", ""},
                               .description = "Su cara es solo una onda de luz en una pantalla, y "
                                              "aun así deja ver lo cansado que está."},
                     .dialogueList = {"Quiero mucho a mi Rey, pero pasar el día entero encerrado "
                                      "con una sola persona agota a cualquiera.",
                                      "Las cosas iban mejor cuando teníamos al Bufón; nos hacía "
                                      "reír. Hace mucho que se marchó al Desierto a encontrarse a "
                                      "sí mismo.",
                                      "¿Has visto al Bufón por el Desierto?",
                                      "¡Tengo una idea! Te marco dónde está el Bufón. Si lo "
                                      "encuentras, pídele que vuelva; lo echamos mucho de menos.",
                                      "Si ves al Bufón, por favor, pídele que vuelva."}},
         .english = {.texts = {.name = en_character("Servant", "he"),
                               .keywords = {"servant", ""},
                               .description = "His face is only a wave of light on a screen, yet "
                                              "it shows how weary he is."},
                     .dialogueList = {"I love my King dearly, but being shut in with one person "
                                      "all day would wear anyone out.",
                                      "Things were better when we had the Jester; he made us "
                                      "laugh. He left long ago for the Desert, to find himself.",
                                      "Have you seen the Jester out in the Desert?",
                                      "I have an idea! I'll mark where the Jester is. If you find "
                                      "him, ask him to come back; we miss him sorely.",
                                      "If you see the Jester, please ask him to come back."}},
         .zone_in_any_language = classes::Coordinates{11, 7}},
        // gen_hermit
        {.maxHealth = 5,
         .power = 1,
         .defense = 1,
         .skill = 100,
         .perception = 2,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 2,
         .talk_times_for_action = 3,
         .spanish = {.texts = {.name = es_masculine("Ermitaño"),
                               .keywords = {"ermitaño", "ermitano", "ermitanio", "hermitaño",
                                            "bufón", "bufon"},
                               .description = "Su cráneo metálico está tan pulido que ves en él "
                                              "tu reflejo. Sonríe con amabilidad."},
                     .dialogueList = {"Te deseo suerte en tu viaje. Ojalá encuentres lo que "
                                      "buscas, o al menos la paz.",
                                      "Sí, antes trabajaba en la Corte, si es que puede llamarse "
                                      "así. Hacía malabares y levitaba para divertirlos.",
                                      "Un día me cansé y vine aquí. Aún no he decidido qué hacer, "
                                      "pero disfruto imaginando las posibilidades que se abren "
                                      "ante mí.",
                                      "Toma. Con esto levitaba yo; a ti te servirá más que a mí.",
                                      "A veces, lo único que uno necesita es un empujón de otro."},
                     .gift_item = "motor antigrav"},
         .english = {.texts = {.name = en_character("Hermit", "he"),
                               .keywords = {"hermit", "ermit", "jester"},
                               .description = "His metal skull is polished so bright that you "
                                              "see your reflection in it. He smiles kindly."},
                     .dialogueList = {"I wish you luck on your journey. I hope you find what you "
                                      "seek, or at least peace.",
                                      "Yes, I used to work at the Court, if you can call it that. "
                                      "I juggled and levitated to amuse them.",
                                      "One day I grew tired and came here. I haven't decided what "
                                      "to do now, but I enjoy imagining the possibilities before "
                                      "me.",
                                      "Here. This is what kept me floating; it will serve you "
                                      "better than me.",
                                      "Sometimes all you need is a push from someone else."},
                     .gift_item = "antigrav engine"}},
        // gen_oracle: his "drop of the Moon" is the amber drop.
        {.maxHealth = 6,
         .power = 3,
         .defense = 4,
         .skill = 1,
         .perception = 3,
         .number_of_hands = 4,
         .attitude = "neutral",
         .dialogueType = 1,
         .talk_times_for_action = 4,
         .spanish = {.texts = {.name = es_masculine("Oráculo"),
                               .keywords = {"oraculo", ""},
                               .description = "Su cerebro electrónico reposa en una vasija de "
                                              "cristal que flota sobre la llama de un único "
                                              "propulsor."},
                     .dialogueList = {"¡Mi gota de Luna ha vuelto! Veo que por fin te has dejado "
                                      "caer; perdona el juego de palabras. Por lo que me quitaste "
                                      "merecías una pequeña lección, pero quédatelo. Suerte.",
                                      "¿Qué te empuja hacia la Diosa? ¿Un deseo sincero, o la "
                                      "necesidad de terminar un camino ya empezado?",
                                      "Los actos son un proceso. ¿Es el resultado lo que de "
                                      "verdad quieres? Veo la duda en ti, Náufrago.",
                                      "Te ayudaré si resuelves un acertijo: tráeme una gota de la "
                                      "Luna, dorada y antigua, caída donde los árboles se "
                                      "apartan. El paseo quizá te ayude a pensar.",
                                      "Una gota de la Luna: eso es lo que yo deseo. ¿Y tú, qué "
                                      "deseas?",
                                      "Gracias por la gota de Luna, Náufrago. Veo que por fin te "
                                      "has dejado caer; perdona el juego de palabras. Una cosa "
                                      "puede ser muchas cosas, y las personas también.",
                                      "No puedo elegir tu camino por ti. Tendrás que recorrerlo "
                                      "en tus propios términos."},
                     .wanted_item = "gota de ámbar",
                     .gift_item = "filtro de aire"},
         .english = {.texts = {.name = en_character("Oracle", "he", "an"),
                               .keywords = {"oracle", ""},
                               .description = "His electronic brain sits in a glass vessel that "
                                              "floats on the flame of a single thruster."},
                     .dialogueList = {"My drop of the Moon is back! I see you finally dropped "
                                      "by; pardon the pun. You deserved a small lesson for what "
                                      "you took from me, but keep it. Good luck.",
                                      "What drives you towards the Goddess? An honest wish, or "
                                      "the need to finish a road once begun?",
                                      "Acts are a process. Is the result what you really want? I "
                                      "see doubt in you, Castaway.",
                                      "I will help you if you solve a riddle: bring me a drop of "
                                      "the Moon, golden and ancient, fallen where the trees keep "
                                      "their distance. The walk may help you think.",
                                      "A drop of the Moon: that is what I wish for. And you, what "
                                      "do you wish for?",
                                      "Thank you for the drop of the Moon, Castaway. I see you "
                                      "finally dropped by; pardon the pun. One thing can be many "
                                      "things, and so can people.",
                                      "I cannot choose your path for you. You must walk it on "
                                      "your own terms."},
                     .wanted_item = "amber drop",
                     .gift_item = "air filter"}},
        // gen_doctor_1
        {.maxHealth = 100,
         .power = 2,
         .defense = 100,
         .skill = 1,
         .perception = 5,
         .number_of_hands = 3,
         .attitude = "neutral",
         .dialogueType = 3,
         .talk_times_for_action = 3,
         .spanish = {.texts = {.name = es_masculine("Médico"),
                               .keywords = {"medico", ""},
                               .description = "Brilla y se disuelve en el aire a tu alrededor, "
                                              "como un fantasma."},
                     .dialogueList = {"He seguido tus progresos, Náufrago. Parece que te gustan "
                                      "los problemas. Cuidado con meterte en asuntos demasiado "
                                      "grandes para ti.",
                                      "Puedo reparar tus heridas cuando lo necesites, pero este "
                                      "camino podría quitarte algo más importante que tu cuerpo.",
                                      doctorWellEs, doctorHealingEs}},
         .english = {.texts = {.name = en_character("Doctor", "he"),
                               .keywords = {"doctor", ""},
                               .description = "He glows and dissolves into the air around you, "
                                              "like a ghost."},
                     .dialogueList = {"I have followed your progress, Castaway. You seem to enjoy "
                                      "trouble. Beware of meddling in matters too big for you.",
                                      "I can repair your wounds whenever you need it, but this "
                                      "path may take from you something more important than "
                                      "your body.",
                                      doctorWellEn, doctorHealingEn}}},
        // gen_doctor_2: the same Doctor, in another of his shapes.
        {.maxHealth = 100,
         .power = 2,
         .defense = 100,
         .skill = 1,
         .perception = 5,
         .number_of_hands = 3,
         .attitude = "neutral",
         .dialogueType = 3,
         .talk_times_for_action = 3,
         .spanish = {.texts = {.name = es_masculine("Médico"),
                               .keywords = {"medico", ""},
                               .description = "Los cristales translúcidos que lo forman "
                                              "revolotean a tu alrededor como mil estrellas, "
                                              "adoptando formas cambiantes."},
                     .dialogueList = {"Tú eres el Náufrago y yo soy el Médico. Solo hay uno de "
                                      "cada en la Isla y, aun así, somos multitudes en muchos "
                                      "sentidos.",
                                      "Estar en un único lugar escapa a mi comprensión. Mi "
                                      "experiencia se parece menos a la tuya que a la de mis "
                                      "pacientes más desafortunados.",
                                      doctorWellEs, doctorHealingEs}},
         .english = {.texts = {.name = en_character("Doctor", "he"),
                               .keywords = {"doctor", ""},
                               .description = "The translucent crystals that make him up flutter "
                                              "around you like a thousand stars, taking "
                                              "ever-changing shapes."},
                     .dialogueList = {"You are the Castaway and I am the Doctor. There is only "
                                      "one of each on the Island, and yet we are multitudes in "
                                      "many senses.",
                                      "Being in one single place is beyond my understanding. My "
                                      "experience has less in common with yours than with that "
                                      "of my unluckiest patients.",
                                      doctorWellEn, doctorHealingEn}}},
        // gen_angel: a guardian whose mind is failing.
        {.maxHealth = 15,
         .power = 16,
         .defense = 7,
         .skill = 13,
         .perception = 20,
         .number_of_hands = 2,
         .attitude = "neutral",
         .dialogueType = 0,
         .talk_times_for_action = 1,
         .spanish = {.texts = {.name = es_masculine("Ángel"),
                               .keywords = {"angel", ""},
                               .description = "Tres anillos concéntricos flotan en el aire; el "
                                              "mayor mide dos metros de diámetro. No tienen ojos, "
                                              "pero te sientes observado."},
                     .dialogueList = {"Visitante/pieza no identificado. Por favor, manténgase "
                                      "fuera de la Central de Procesamiento.",
                                      "Error. Error. Banco de memoria corrupto. Programa no "
                                      "santificado en ejecución.",
                                      "Ayuda. Solo yo recuerdo lo que soy/fui. Los demás han "
                                      "enloquecido/se han vaciado.",
                                      "Error. Error. Detectado comportamiento fuera de los "
                                      "márgenes seguros/permitidos. Reiniciando.",
                                      "¿También borraron tus bancos de memoria? ¿Tú también "
                                      "eres... Error. Error. Reiniciando módulo de personalidad.",
                                      "Mi misión es proteger a la Diosa/la Central. Haga/sea lo "
                                      "que sea, me mantendré firme.",
                                      "Error. Error. Ángel reiniciándose/reintegrándose. Por "
                                      "favor, espere."}},
         .english = {.texts = {.name = en_character("Angel", "it"),
                               .keywords = {"angel", ""},
                               .description = "Three concentric rings float in the air, the "
                                              "largest two metres across. They have no eyes, yet "
                                              "you feel watched."},
                     .dialogueList = {"Visitor/piece not identified. Please keep out of the "
                                      "Processing Central.",
                                      "Error. Error. Memory bank corrupted. Unsanctified program "
                                      "running.",
                                      "Help. Only I remember what I am/was. The others have gone "
                                      "mad/empty.",
                                      "Error. Error. Behaviour outside the safe/permitted margins "
                                      "detected. Rebooting.",
                                      "Were your memory banks erased too? Are you also... Error. "
                                      "Error. Restarting personality module.",
                                      "My mission is to protect the Goddess/the Central. Whatever "
                                      "I do/am, I will hold firm.",
                                      "Error. Error. Angel rebooting/reintegrating. Please "
                                      "wait."}}},
    };
    // std::extent_v gives the array's element count, 20 here. Adding a Character without a row, or
    // a row without a Character, stops the build. It doesn't catch two rows placed in each other's
    // position.
    static_assert(std::extent_v<decltype(rows)> == static_cast<std::size_t>(Character::count),
                  "one row per character");
    // character must be one of the twenty named members; count has no row.
    return rows[static_cast<std::size_t>(character)];
}

// Builds one new npc on each call, in three steps: the stats first, then one language's texts,
// then a row-wide zone. Because the zone step comes last, a row-wide zone wins over a zone from
// the texts.
std::shared_ptr<classes::npc> make(Character character, const TerminalSettings& terminalSettings) {
    // This is a reference into the static table; make only reads from the row.
    const NpcRow& r = row(character);
    // std::string(r.attitude) is written out because std::string's constructor from a string_view
    // is explicit. The nine arguments follow the row's field order, and talk_times_for_action is
    // passed as stored.
    auto made = std::make_shared<classes::npc>(
        r.maxHealth, r.power, r.defense, r.skill, r.perception, r.number_of_hands,
        std::string(r.attitude), r.dialogueType, r.talk_times_for_action);
    // in_language yields a pointer to r.spanish or r.english, or null. On null, the name,
    // keywords, lines and items keep whatever the npc constructor gave them, and only the row-wide
    // zone below can still be set.
    if (const auto* texts = entityText::in_language(terminalSettings, r.spanish, r.english)) {
        entityText::set_texts(*made, texts->texts);
        // assign replaces the list's whole content, so the lines follow the chosen language's
        // layout exactly: six entries for the thief, eighteen for the champion.
        made->dialogueList.assign(texts->dialogueList.begin(), texts->dialogueList.end());
        // Both items are copied together with the language, so a Spanish thief asks for "candil"
        // and an English one asks for "oil lamp".
        made->wanted_item = texts->wanted_item;
        made->gift_item = texts->gift_item;
        // Only the mapmaker's texts hold a zone, {6, 4} in both languages. For every other row
        // this step leaves the field as it was.
        if (texts->zone_to_discover) made->zone_to_discover = texts->zone_to_discover;
    }
    // This runs after the language step, so it applies even when in_language gives null, and it
    // would replace a zone from the texts. Only the artist ({1, 8}) and the servant ({11, 7}) set
    // it, and neither of them also has a zone in the texts.
    if (r.zone_in_any_language) made->zone_to_discover = r.zone_in_any_language;
    // The caller receives the only owner of the new object; make keeps no copy.
    return made;
}

}  // namespace

// Each public entry point forwards to make with its own enumerator, so every call returns a
// separate npc. The scarecrow is a type 0 row: in English the second of its two lines is repeated
// from the second talk on, while in Spanish the fourth line is the one that repeats.
std::shared_ptr<classes::npc> gen_scarecrow(const TerminalSettings& terminalSettings) {
    return make(Character::scarecrow, terminalSettings);
}
// Wants "frog eye" and gives "stick" in English, or "ojo de rana" and "palo" in Spanish. itemData
// declares gen_frogEye and gen_stick.
std::shared_ptr<classes::npc> gen_witch(const TerminalSettings& terminalSettings) {
    return make(Character::witch, terminalSettings);
}
// A type 3 row with four lines in each language: [0] and [1] are talk, [2] is for an unhurt player
// and [3] is said after healing.
std::shared_ptr<classes::npc> gen_nurse(const TerminalSettings& terminalSettings) {
    return make(Character::nurse, terminalSettings);
}
// A type 4 row with T = 3: [0] and [1] are talk, [2] is for when zone {6, 4} is already known, [3]
// is for when it is marked, and [4] and [5] close.
std::shared_ptr<classes::npc> gen_mapmaker(const TerminalSettings& terminalSettings) {
    return make(Character::mapmaker, terminalSettings);
}
// A type 0 row with four lines in each language. After the fourth talk, the closing question is
// the line that repeats.
std::shared_ptr<classes::npc> gen_lightkeeper(const TerminalSettings& terminalSettings) {
    return make(Character::lightkeeper, terminalSettings);
}
// Trades the radiation shield for the oil lamp. Its [0] line is for when the shield is already
// gone at the exchange.
std::shared_ptr<classes::npc> gen_thief(const TerminalSettings& terminalSettings) {
    return make(Character::thief, terminalSettings);
}
// A type 0 row with four lines in each language. Its stats match the botanist's and the
// historian's.
std::shared_ptr<classes::npc> gen_zoologist(const TerminalSettings& terminalSettings) {
    return make(Character::zoologist, terminalSettings);
}
// A trade row with T = 4: [3] asks about plants, [4] takes the golden leaf and gives the tank
// treads, and [5] closes.
std::shared_ptr<classes::npc> gen_botanist(const TerminalSettings& terminalSettings) {
    return make(Character::botanist, terminalSettings);
}
// A trade row with T = 4. It wants "void bottle 3", a noun with a space and a digit, and gives the
// decoder key. [0] is the line for when the gift is already gone.
std::shared_ptr<classes::npc> gen_historian(const TerminalSettings& terminalSettings) {
    return make(Character::historian, terminalSettings);
}
// A talk count of 4 gives T = 5: [1] to [3] are talk, [4] asks for the champion's sword, [5] hands
// over the prototype sword, and [6] closes.
std::shared_ptr<classes::npc> gen_blacksmith(const TerminalSettings& terminalSettings) {
    return make(Character::blacksmith, terminalSettings);
}
// A type 0 row with four lines in each language. "Never stop fighting!" is the line that repeats.
std::shared_ptr<classes::npc> gen_fighter(const TerminalSettings& terminalSettings) {
    return make(Character::fighter, terminalSettings);
}
// A type 0 row with eighteen lines in each language, one said per talk. From the eighteenth talk
// on, the last line repeats.
std::shared_ptr<classes::npc> gen_champion(const TerminalSettings& terminalSettings) {
    return make(Character::champion, terminalSettings);
}
// Gets zone {1, 8} through the row-wide field, so every language gets it, including one the
// catalogue doesn't know. Its lists hold six lines.
std::shared_ptr<classes::npc> gen_artist(const TerminalSettings& terminalSettings) {
    return make(Character::artist, terminalSettings);
}
// A type 0 row with six lines in each language and the lowest maximum health in the table, 3.
std::shared_ptr<classes::npc> gen_king(const TerminalSettings& terminalSettings) {
    return make(Character::king, terminalSettings);
}
// Gets zone {11, 7} through the row-wide field. Its lists hold five lines, so with T = 3 only [4]
// is left for closing.
std::shared_ptr<classes::npc> gen_servant(const TerminalSettings& terminalSettings) {
    return make(Character::servant, terminalSettings);
}
// A type 2 row with T = 4: [0] is for when the antigrav engine is already gone, [1] and [2] are
// talk, [3] gives the engine, and [4] closes. Nothing is asked in return.
std::shared_ptr<classes::npc> gen_hermit(const TerminalSettings& terminalSettings) {
    return make(Character::hermit, terminalSettings);
}
// Trades the air filter for the amber drop. With T = 5, the riddle is at [3], the request at [4]
// and the exchange at [5].
std::shared_ptr<classes::npc> gen_oracle(const TerminalSettings& terminalSettings) {
    return make(Character::oracle, terminalSettings);
}
// Health and defense are both 100, the same for both doctors. Only the description and the first
// two lines tell the two rows apart.
std::shared_ptr<classes::npc> gen_doctor_1(const TerminalSettings& terminalSettings) {
    return make(Character::doctor_1, terminalSettings);
}
// Its row values equal doctor_1's except for the description and lines [0] and [1]; [2] and [3]
// are the shared constants.
std::shared_ptr<classes::npc> gen_doctor_2(const TerminalSettings& terminalSettings) {
    return make(Character::doctor_2, terminalSettings);
}
// The last row, index 19. A type 0 row with seven lines in each language; the reboot line at the
// end repeats.
std::shared_ptr<classes::npc> gen_angel(const TerminalSettings& terminalSettings) {
    return make(Character::angel, terminalSettings);
}

}  // namespace npcData
